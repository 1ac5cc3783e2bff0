// A BIOS for the PC that shows each scan code that it takes, for tests that type at it.
#pragma once

#include <string>

#include "base/assembler.h"

namespace test::pc {

constexpr int kCells = 80 * 25;
constexpr int kReady = 0x2F, kEnterLetGo = 0x1F;
constexpr u32 kReadyGreen = 0x00AA00, kEnterLetGoBlue = 0x0000AA;

/// A BIOS that shows each scan code that it takes, in hex. Its screen turns green once it has
/// reset the keyboard, and blue once Enter is let go.
constexpr void scan_code_printer(base::Assembler& a) {
    a.origin(0xFF00);
    a.label("start");
    a(0x31, 0xC0);                                // xor  ax,ax
    a(0x8E, 0xD8);                                // mov  ds,ax
    a(0x8E, 0xD0);                                // mov  ss,ax
    a(0xBC, a.le16(0x1000));                      // mov  sp,$1000
    a(0xC7, 0x06, a.le16(9 * 4), a.le16("key"));  // mov  word [9*4],key
    a(0x8C, 0x0E, a.le16(9 * 4 + 2));             // mov  [9*4+2],cs
    a(0x0E, 0x1F);                                // push cs / pop ds
    a(0xB8, a.le16(0xB800), 0x8E, 0xC0);          // mov  ax,$B800 / mov es,ax
    a(0xB0, 0x40, 0xE6, 0x61);                    // mov  al,$40 / out $61,al
    a(0xE4, 0x60);                                // in   al,$60
    a(0xB8, ' ', kReady, 0xB9, a.le16(kCells));   // mov  ax,kReady*256+' ' / mov cx,kCells
    a(0x31, 0xFF, 0xF3, 0xAB);                    // xor  di,di / rep stosw
    a(0x31, 0xFF);                                // xor  di,di
    a(0xB0, 0xFD, 0xE6, 0x21);                    // mov  al,$FD / out $21,al
    a(0xFB);                                      // sti
    a.label("idle");
    a(0xF4);                  // hlt
    a(0xEB, a.rel8("idle"));  // jmp  idle
    a.label("key");
    a(0x50, 0x53, 0x51);                       // push ax / push bx / push cx
    a(0xE4, 0x60);                             // in   al,$60
    a(0x88, 0xC4);                             // mov  ah,al
    a(0xB0, 0x20, 0xE6, 0x20);                 // mov  al,$20 / out $20,al
    a(0xBB, a.le16("digits"));                 // mov  bx,digits
    a(0x88, 0xE0);                             // mov  al,ah
    a(0xB1, 4, 0xD2, 0xE8);                    // mov  cl,4 / shr al,cl
    a(0xD7, 0xAA, 0x47);                       // xlat / stosb / inc di
    a(0x88, 0xE0, 0x24, 0x0F);                 // mov  al,ah / and al,$0F
    a(0xD7, 0xAA, 0x47, 0x47, 0x47);           // xlat / stosb / inc di / inc di / inc di
    a(0x80, 0xFC, 0x9C);                       // cmp  ah,$9C
    a(0x75, a.rel8("done"));                   // jne  done
    a(0xBB, a.le16(1), 0xB9, a.le16(kCells));  // mov  bx,1 / mov cx,kCells
    a.label("paint");
    a(0x26, 0xC6, 0x07, kEnterLetGo);  // mov  byte es:[bx],kEnterLetGo
    a(0x43, 0x43);                     // inc  bx / inc bx
    a(0xE2, a.rel8("paint"));          // loop paint
    a.label("done");
    a(0x59, 0x5B, 0x58);  // pop  cx / pop bx / pop ax
    a(0xCF);              // iret
    a.label("digits");
    a("0123456789ABCDEF");
    while (a.here() < 0xFFF0) a(0x90);
    a(0xEA, a.le16("start"), a.le16(0xF000));  // jmp  $F000:start
    while (a.here() < 0x10000) a(0x90);
}

/// The scan codes on the printer's screen.
inline std::string printed_codes(const std::string& dump) {
    const std::size_t first_row = dump.find('\n', dump.find("---screen---\n") + 13) + 1;
    std::string codes;
    for (std::size_t row = first_row; row + 80 < dump.size(); row += 81) {
        codes += dump.substr(row, 80);
    }
    return codes.substr(0, codes.find_last_not_of(' ') + 1);
}

}  // namespace test::pc
