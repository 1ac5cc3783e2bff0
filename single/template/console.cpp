// The computer's text screen, its line editor and its commands.

#include <algorithm>

#include "base/text.h"
#include "single/template/computer.h"

namespace gen2 {
namespace {

constexpr char kDelete = 0x7F;

constexpr bool printable(char ch) { return ch >= ' ' && ch <= '~'; }

std::optional<u16> take_address(std::string_view& text) {
    const int number = base::take_int(text).value_or(-1);
    if (number < 0 || number > 0xFFFF) return std::nullopt;
    return static_cast<u16>(number);
}

/// The low byte of the number that `text` begins with, however long that is.
std::optional<u8> leading_byte(std::string_view text) {
    std::string_view rest = text;
    const std::optional<int> saturated = base::take_int(rest);
    if (!saturated) return std::nullopt;
    u8 byte = 0;
    for (const char ch : text.substr(0, text.size() - rest.size())) {
        if (ch >= '0' && ch <= '9') byte = byte * 10 + (ch - '0');
    }
    return static_cast<u8>(*saturated < 0 ? -byte : byte);
}

}  // namespace

void Computer::clear_screen() {
    for (auto& row : cells) row.fill(' ');
    line = col = 0;
}

void Computer::new_line() {
    const int rows = current_mode().text_rows;
    col = 0;
    if (++line < rows) return;
    std::shift_left(cells.begin(), cells.begin() + rows, 1);
    line = rows - 1;
    cells[line].fill(' ');
}

void Computer::put_char(char ch) {
    const int cols = current_mode().text_cols;
    if (printable(ch)) {
        if (col >= cols) new_line();
        cells[line][col++] = ch;
    } else if (ch == '\n') {
        new_line();
    } else if (ch == '\r') {
        col = 0;
    } else if (ch == '\b' && col > 0) {
        cells[line][--col] = ' ';
    }
    // Only the cell behind the cursor goes to the screen window: RAM does not scroll.
    const int behind = std::max(col, 1) - 1;
    ram[u16(profile.screen_base + line * cols + behind)] = cells[line][behind];
}

void Computer::print(std::string_view text) {
    for (const char ch : text) put_char(ch);
}

void Computer::show(int offset, char ch) {
    const int cols = current_mode().text_cols, row = offset / cols;
    if (row < current_mode().text_rows && printable(ch)) cells[row][offset % cols] = ch;
}

bool Computer::select_mode(int index) {
    if (index < 0 || index >= std::ssize(profile.modes)) return false;
    mode = index;
    test_pattern = false;
    clear_screen();
    print(base::format("MODE %s\n", current_mode().name));
    return true;
}

void Computer::print_banner() {
    for (const char* text : profile.banner) print(base::format("%s\n", text));
    print("NO ROM INCLUDED - PD DEMO\nTYPE HELP + RETURN\nREADY\n> ");
}

void Computer::type(char key) {
    if (printable(key)) {
        input += key;
        put_char(key);
    } else if (key == '\n' || key == '\r') {
        put_char('\n');
        exec_line(input);
        input.clear();
        print("> ");
    } else if ((key == '\b' || key == kDelete) && !input.empty()) {
        input.pop_back();
        put_char('\b');
    }
}

void Computer::exec_line(std::string_view text) {
    if (text.empty()) return;
    const std::string command = base::to_upper(text);
    const std::size_t blank = command.find(' ');
    const std::string argument = blank == command.npos ? "" : command.substr(blank + 1);

    if (command == "HELP") {
        help();
    } else if (command.starts_with("PRINT")) {
        print(argument + "\n");
    } else if (command == "CLS" || command == "CLEAR") {
        clear_screen();
    } else if (command.starts_with("MODE")) {
        if (!select_mode(base::leading_int(argument))) {
            print(base::format("?MODE 0-%zu\n", profile.modes.size() - 1));
        }
    } else if (command == "RUN") {
        test_pattern = true;
        print("PIXEL TEST PATTERN (MODE TO RETURN)\n");
    } else if (command.starts_with("POKE")) {
        poke(argument);
    } else if (command.starts_with("PEEK")) {
        peek(argument);
    } else if (command == "INFO") {
        info();
    } else {
        print("?SYNTAX - TYPE HELP\n");
    }
}

void Computer::help() {
    print("PRINT text | CLS | MODE n | RUN\nPOKE addr,val | PEEK addr | INFO\nMODES:");
    for (std::size_t i = 0; i < profile.modes.size(); ++i) {
        print(base::format(" %zu=%s", i, profile.modes[i].name));
    }
    put_char('\n');
}

void Computer::poke(std::string_view argument) {
    const std::optional<u16> address = take_address(argument);
    const auto value = argument.starts_with(',') ? leading_byte(argument.substr(1)) : std::nullopt;
    if (!address || !value) return print("?POKE addr,val\n");
    write(*address, *value);
    print("OK\n");
}

void Computer::peek(std::string_view argument) {
    const std::optional<u16> address = take_address(argument);
    print(address ? base::format("%d\n", read(*address)) : "?PEEK addr\n");
}

void Computer::info() {
    const Mode& shown = current_mode();
    print(base::format("%s %s %u HZ RAM %s\n", profile.model, profile.processor, profile.clock_hz,
                       profile.memory));
    print(base::format("MODE %s %dx%d TEXT %dx%d PIX\n", shown.name, shown.text_cols,
                       shown.text_rows, shown.frame_w, shown.frame_h));
    print("ROM: " + rom_info() + "\n");
    print("MEDIA: " + (media.ok ? media.describe() : "none") + "\n");
}

}  // namespace gen2
