// What the Spectrum's tests type at OpenSE's BASIC: a program, a long line and a storm of keys.
#pragma once

#include <string>
#include <string_view>

namespace test {

/// Fifteen lines with strings, ';' and '*', each short enough to list on one row, as OpenSE lists
/// them. Once run, it clears the screen, lists itself and prints its answer below.
inline constexpr std::string_view kSquaresProgram =
    "10 REM squares and sums\n"
    "20 LET S=0: LET P=1\n"
    "30 FOR I=1 TO 5\n"
    "40 PRINT I;\" SQUARED IS \";I*I\n"
    "50 LET S=S+I*I\n"
    "60 LET P=P*I\n"
    "70 NEXT I\n"
    "80 PRINT \"SQUARES \";S\n"
    "90 PRINT \"FACTORIAL \";P\n"
    "100 LET A$=\"Curio\"+\"board\"\n"
    "110 PRINT A$;\" has \";LEN A$\n"
    "120 IF S=55 THEN PRINT \"ok\"\n"
    "130 DIM B(3): LET B(2)=S*P\n"
    "140 CLS : LIST\n"
    "150 PRINT B(2);\" \";A$(1 TO 5)\n";
inline constexpr std::string_view kSquaresAnswer = "6600 Curio\n";

/// The letters that a line of `length` characters puts in a$, capitals and small ones in turn.
inline std::string long_string(int length) {
    std::string letters;
    for (int i = 0; i < length - 10; ++i) {
        letters += static_cast<char>((i % 2 ? 'a' : 'A') + i % 26);
    }
    return letters;
}

/// That line, and one typed right after it that prints the string's length and then the string.
inline std::string long_line(int length) {
    return "LET a$=\"" + long_string(length) + "\"\nPRINT LEN a$'a$\n";
}

/// What the second prints: the length, then the letters in rows of 32.
inline std::string long_line_answer(int length) {
    const std::string letters = long_string(length);
    std::string rows = std::to_string(letters.size()) + "\n";
    for (std::size_t i = 0; i < letters.size(); i += 32) rows += letters.substr(i, 32) + "\n";
    return rows;
}

/// Sixty keys struck at random among the letters, digits and symbols of a keyboard, as a comment
/// so that the line that follows is taken alone.
inline std::string key_storm() {
    std::string keys = "REM ";
    unsigned seed = 1;
    for (int i = 0; i < 60; ++i) {
        seed = seed * 1103515245 + 12345;
        keys += static_cast<char>('!' + (seed >> 16) % 94);
    }
    return keys + "\n";
}

}  // namespace test
