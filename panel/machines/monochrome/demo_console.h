// The part of the demo program that both machines run: text output to a screen of ASCII cells, and
// the closing loop that turns a spinner and echoes keys.
//
// A machine's own listing starts with `start_console`, ends with `echo_keys`, and defines "scan":
// given row bits in A, it returns the columns that are down, and keeps BC, DE and HL.
#pragma once

#include "base/assembler.h"
#include "base/text.h"
#include "panel/contract/key_matrix.h"

namespace monochrome {

struct DemoConsole {
    int screen;   ///< its address; it fills whole pages
    int columns;  ///< a power of two
    int rows;
    int variables;  ///< the address of four bytes
    std::string_view spinner;
    std::string_view key_layout;       ///< the machine's own, with capitals
    std::string_view shifted_symbols;  ///< each symbol, then the key that gives it with SHIFT
    int shift_key;                     ///< its place in the layout
    bool lower_case = false;           ///< letters are small, and capitals take SHIFT

    constexpr int cursor() const { return variables; }
    constexpr int passes() const { return variables + 2; }
    constexpr int phase() const { return variables + 3; }

    /// What a key types without SHIFT.
    constexpr char plain(char key) const { return lower_case ? base::to_lower(key) : key; }
    /// And with it, or 0 for nothing.
    constexpr char shifted(char key) const {
        if (lower_case && base::to_lower(key) != key) return key;
        for (std::size_t i = 0; i + 1 < shifted_symbols.size(); i += 2) {
            if (shifted_symbols[i + 1] == key) return shifted_symbols[i];
        }
        return 0;
    }
};

constexpr void start_console(base::Assembler& a, const DemoConsole& console) {
    a(0xF3);                            // di
    a(0x31, a.le16(0x7FF0));            // ld   sp,$7FF0
    a(0x21, a.le16(console.screen));    // ld   hl,screen
    a(0x22, a.le16(console.cursor()));  // ld   (cursor),hl
}

/// The text stands in the code, right behind the call.
constexpr void print_line(base::Assembler& a, std::string_view text) {
    a(0xCD, a.le16("print"));  // call print
    a(text, '\n', 0);
}

/// Prints `count` bytes from a port as a line.
constexpr void print_from_port(base::Assembler& a, int port, int count) {
    a(0x06, count);  // ld   b,count
    a.label("next_byte");
    a(0xDB, port);                 // in   a,(port)
    a(0xCD, a.le16("put"));        // call put
    a(0x10, a.rel8("next_byte"));  // djnz next_byte
    print_line(a, "");
}

constexpr void print_routine(base::Assembler& a) {
    a.label("print");
    a(0xE3);                   // ex   (sp),hl      the return address runs along the text
    a(0x7E);                   // ld   a,(hl)
    a(0x23);                   // inc  hl
    a(0xE3);                   // ex   (sp),hl
    a(0xB7);                   // or   a
    a(0xC8);                   // ret  z
    a(0xCD, a.le16("put"));    // call put
    a(0x18, a.rel8("print"));  // jr   print
}

/// Shows the character in A. There is no scrolling: past the end, the text goes on at the top.
constexpr void put_routine(base::Assembler& a, const DemoConsole& console) {
    const int pages = console.columns * console.rows / 256;
    a.label("put");
    a(0x2A, a.le16(console.cursor()));  // ld   hl,(cursor)
    a(0xFE, '\n');                      // cp   LF
    a(0x28, a.rel8("line_feed"));       // jr   z,line_feed
    a(0x4F);                            // ld   c,a
    a(0x7C);                            // ld   a,h
    a(0xD6, console.screen >> 8);       // sub  screen/256
    a(0xFE, pages);                     // cp   pages
    a(0x38, a.rel8("on_screen"));       // jr   c,on_screen
    a(0x21, a.le16(console.screen));    // ld   hl,screen
    a.label("on_screen");
    a(0x71);                     // ld   (hl),c
    a(0x18, a.rel8("advance"));  // jr   advance
    a.label("line_feed");
    a(0x7D);                       // ld   a,l
    a(0xF6, console.columns - 1);  // or   columns-1
    a(0x6F);                       // ld   l,a
    a.label("advance");
    a(0x23);                            // inc  hl
    a(0x22, a.le16(console.cursor()));  // ld   (cursor),hl
    a(0xC9);                            // ret
}

/// Every 64th call shows the next of four characters in the top right cell.
constexpr void spin_routine(base::Assembler& a, const DemoConsole& console) {
    const int corner = console.screen + console.columns - 1;
    a.label("spin");
    a(0x21, a.le16(console.passes()));  // ld   hl,passes
    a(0x34);                            // inc  (hl)
    a(0x7E);                            // ld   a,(hl)
    a(0xE6, 63);                        // and  63
    a(0xC0);                            // ret  nz
    a(0x57);                            // ld   d,a
    a(0x21, a.le16(console.phase()));   // ld   hl,phase
    a(0x7E);                            // ld   a,(hl)
    a(0x3C);                            // inc  a
    a(0xE6, 3);                         // and  3
    a(0x77);                            // ld   (hl),a
    a(0x5F);                            // ld   e,a
    a(0x21, a.le16("spinner"));         // ld   hl,spinner
    a(0x19);                            // add  hl,de
    a(0x7E);                            // ld   a,(hl)
    a(0x32, a.le16(corner));            // ld   (corner),a
    a(0xC9);                            // ret
    a.label("spinner");
    a(console.spinner);
}

/// Gives in C what the first key down types, or 0. SHIFT, which types nothing itself, only
/// changes what the others type.
constexpr void find_key_routine(base::Assembler& a, const DemoConsole& console) {
    const int layout_size = console.key_layout.size();
    const int row_length = layout_size / panel::kKeyRows;
    const int shift_row = 1 << console.shift_key / row_length;
    const int shift_column = 1 << console.shift_key % row_length;
    a.label("find_key");
    a(0x21, a.le16("layout"));  // ld   hl,layout
    a(0x16, 0x01);              // ld   d,1         the row's bit
    a.label("next_row");
    a(0x7A);                  // ld   a,d
    a(0xCD, a.le16("scan"));  // call scan
    a(0x06, row_length);      // ld   b,row_length
    a.label("next_column");
    a(0x1F);                    // rra
    a(0x30, a.rel8("key_up"));  // jr   nc,key_up
    a(0x4E);                    // ld   c,(hl)
    a(0x0C);                    // inc  c
    a(0x0D);                    // dec  c           a key that types nothing, such as SHIFT
    a(0x20, a.rel8("found"));   // jr   nz,found    is passed over
    a.label("key_up");
    a(0x23);                         // inc  hl
    a(0x10, a.rel8("next_column"));  // djnz next_column
    a(0xCB, 0x22);                   // sla  d
    a(0x20, a.rel8("next_row"));     // jr   nz,next_row
    a(0x0E, 0x00);                   // ld   c,0
    a(0xC9);                         // ret
    a.label("found");                // HL is at the key in the first table
    a(0x3E, shift_row);              // ld   a,shift_row
    a(0xCD, a.le16("scan"));         // call scan
    a(0xE6, shift_column);           // and  shift_column
    a(0xC8);                         // ret  z
    a(0x11, a.le16(layout_size));    // ld   de,layout_size
    a(0x19);                         // add  hl,de
    a(0x4E);                         // ld   c,(hl)
    a(0xC9);                         // ret
    // The keys as they type, then as they type with SHIFT.
    a.label("layout");
    for (const char key : console.key_layout) a(console.plain(key));
    for (const char key : console.key_layout) a(console.shifted(key));
}

constexpr void echo_keys(base::Assembler& a, const DemoConsole& console) {
    print_line(a, "TYPE - KEYS ECHO BELOW:");
    // All rows are asked first. A scan that was half done when a key and SHIFT went down together
    // would otherwise find the later of the two.
    a.label("idle");
    a(0xCD, a.le16("spin"));      // call spin
    a(0xCD, a.le16("any_key"));   // call any_key
    a(0x28, a.rel8("idle"));      // jr   z,idle
    a(0xCD, a.le16("find_key"));  // call find_key
    a.label("held");
    a(0xCD, a.le16("any_key"));  // call any_key
    a(0x20, a.rel8("held"));     // jr   nz,held
    a(0x79);                     // ld   a,c
    a(0xFE, '\r');               // cp   CR
    a(0x20, a.rel8("echo"));     // jr   nz,echo
    a(0x3E, '\n');               // ld   a,LF
    a.label("echo");
    a(0xB7);                  // or   a
    a(0xC4, a.le16("put"));   // call nz,put
    a(0x18, a.rel8("idle"));  // jr   idle

    a.label("any_key");
    a(0x3E, 0xFF);            // ld   a,$FF
    a(0xCD, a.le16("scan"));  // call scan
    a(0xB7);                  // or   a
    a(0xC9);                  // ret

    print_routine(a);
    put_routine(a, console);
    spin_routine(a, console);
    find_key_routine(a, console);
}

}  // namespace monochrome
