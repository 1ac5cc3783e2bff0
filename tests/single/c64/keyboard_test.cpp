#include "single/c64/keyboard.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <optional>
#include <ostream>
#include <string_view>

namespace {

struct Key {
    int column = -1, row = -1;
    bool shift = false;
    bool operator==(const Key&) const = default;
    friend void PrintTo(const Key& key, std::ostream* out) {
        *out << (key.shift ? "SHIFT and " : "") << "column " << key.column << " row " << key.row;
    }
};

std::optional<Key> key_of(char ch) {
    Key key;
    if (!c64::Keyboard::key_pos(ch, key.column, key.row, key.shift)) return std::nullopt;
    return key;
}

TEST(C64Keyboard, EachPrintableCharacterTakesItsKeyAndShiftAsTheCapsAreLettered) {
    // What the caps carry above their own legend.
    const struct Shifted {
        char ch, cap;
    } shifted[] = {
        {'!', '1'}, {'"', '2'}, {'#', '3'}, {'$', '4'}, {'%', '5'}, {'&', '6'}, {'\'', '7'},
        {'(', '8'}, {')', '9'}, {'[', ':'}, {']', ';'}, {'<', ','}, {'>', '.'}, {'?', '/'},
    };
    // Not on the keyboard. The pound sign and the arrows up and left have the codes of the
    // backslash, the caret and the underscore, but are not those characters.
    constexpr std::string_view untyped = "\\^_`{|}~";

    for (char ch = ' '; ch <= '~'; ++ch) {
        const std::optional<Key> key = key_of(ch);
        if (untyped.find(ch) != untyped.npos) {
            EXPECT_FALSE(key) << "'" << ch << "' has no key";
            continue;
        }
        if (!key) {
            ADD_FAILURE() << "'" << ch << "' is on the keyboard";
            continue;
        }
        const auto row = std::ranges::find(shifted, ch, &Shifted::ch);
        if (row == std::end(shifted)) {
            EXPECT_FALSE(key->shift) << "'" << ch << "' is typed on its own";
            continue;
        }
        std::optional<Key> cap = key_of(row->cap);
        ASSERT_TRUE(cap) << "'" << row->cap << "'";
        cap->shift = true;
        EXPECT_EQ(key, cap) << "'" << ch << "' is SHIFT and '" << row->cap << "'";
    }
}

}  // namespace
