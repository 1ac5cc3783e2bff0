// What the TRS-80 and the ZX81 have in common: a Z80 with the EI delay, one ROM area that holds a
// demo program until the user brings an image, and a screen of character cells in place of a
// picture.
//
// A machine derives from `monochrome::Machine<itself>` and supplies its bus (`read_mem`,
// `write_mem`, `read_port`, `write_port`), `insert_rom_bytes`, `reset` and `screen`.
#pragma once

#include "panel/contract/machine.h"
#include "panel/cores/z80/cpu.h"

namespace monochrome {

/// What a read finds where nothing answers, and what an empty ROM socket holds.
inline constexpr u8 kOpenBus = 0xFF;

/// A whole file of at most 1 MiB.
bool read_all(const std::string& path, Bytes& bytes, std::string& err);

/// The members that need not know the machine.
class Board : public panel::MachineBase {
public:
    z80::Z80 cpu;
    Bytes rom, ram;

    /// Takes effect at once, even while powered.
    void use_demo_firmware();

protected:
    Board(const char* disk_tag, std::size_t rom_size, std::size_t ram_size, ByteView demo_program);

    /// Refuses an image that is empty or longer than `limit` with `size_message`.
    bool install_rom(ByteView bytes, const std::string& name, std::size_t limit,
                     const char* size_message, std::string& err);
    void switch_on();

private:
    void burn(ByteView image);

    ByteView demo_program_;
};

template <class Self>
class Machine : public Board {
public:
    bool insert_rom_file(const std::string& path, std::string& err) {
        Bytes bytes;
        return read_all(path, bytes, err) && self().insert_rom_bytes(bytes, path, err);
    }

    void power_on() {
        self().reset();
        switch_on();
    }

    std::string screen_text() const {
        std::string text;
        for (const auto& row : static_cast<const Self&>(*this).screen()) {
            for (const auto& cell : row) text += static_cast<char>(cell.ch);
            text += '\n';
        }
        return text;
    }

protected:
    using Board::Board;

    void bind_bus() {
        Self* m = &self();
        cpu.read = [m](u16 address) { return m->read_mem(address); };
        cpu.write = [m](u16 address, u8 value) { m->write_mem(address, value); };
        cpu.in = [m](u16 port) { return m->read_port(port); };
        cpu.out = [m](u16 port, u8 value) { m->write_port(port, value); };
    }

private:
    Self& self() { return static_cast<Self&>(*this); }
};

}  // namespace monochrome
