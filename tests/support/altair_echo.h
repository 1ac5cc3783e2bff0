// A monitor for the Altair that echoes what it reads from its terminal, for tests that type at it.
#pragma once

#include "base/assembler.h"

namespace test {

constexpr void altair_echo(base::Assembler& a) {
    a.origin(0xF000);
    a.label("wait");
    a(0xDB, 0x00);            // in   status
    a(0x0F);                  // rrc
    a(0xD2, a.le16("wait"));  // jnc  wait
    a(0xDB, 0x01);            // in   data
    a(0xD3, 0x01);            // out  data
    a(0xC3, a.le16("wait"));  // jmp  wait
}

}  // namespace test
