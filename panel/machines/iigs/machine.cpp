#include "panel/machines/iigs/machine.h"

#include "base/bits.h"

namespace iigs {

constexpr u32 kBankSize = 0x10000;
constexpr u32 kResetVector = 0xFFFC;
constexpr u32 kSuperHiRes = 0xE12000;

constexpr skeleton::Model kModel{
    .name = "Apple IIgs",
    .disk_tag = "APPLEIIGS",
    .rom_limit_kb = 256,
    .ram_sizes_kb = {1024, 256},
    .map = {.address_mask = 0xFFFFFF,
            .rom = 0xFC0000,
            .video_ram = kSuperHiRes,
            .devices = {0x00C000, 0x10BFFF}},
    .video = {.layout = skeleton::VideoMode::packed,
              .width = 320,
              .height = 200,
              .bits_per_pixel = 4,
              .address = kSuperHiRes},
    .console_cols = 80,
    .console_rows = 24,
    .console_bg = 0x101078,
    .headline = "APPLE IIGS-STYLE DEMO FIRMWARE (OURS)",
    .notes = {"65C816 2.8MHZ - 320X200X16 / 640X200X4 SUPER HI-RES",
              "NO APPLE ROM BUNDLED: ROM 01/03 IS USER-SUPPLIED ONLY.",
              "65C816 CORE EXECUTES USER CODE; TOOLBOX BOOT NOT CLAIMED."},
};

Machine::Machine() : skeleton::Machine(kModel) { attach(cpu); }

void Machine::reset_cpu() {
    cpu.e = true;
    cpu.p = cpu.kResetP;
    cpu.s = cpu.kResetS;
    cpu.d = 0;
    cpu.dbr = 0;
    cpu.halted = false;

    // Nothing maps the ROM into bank 0, where the chip looks for its vector. So a ROM of whole
    // banks is entered through the vector in its last bank, and any other at its first byte.
    u32 entry = kModel.map.rom;
    if (rom.size() % kBankSize == 0) {
        const u32 last_bank = rom.size() - kBankSize;
        entry += last_bank + base::load_le<u16>(rom, last_bank + kResetVector);
    }
    cpu.pbr = static_cast<u8>(entry >> 16);
    cpu.pc = static_cast<u16>(entry);
}

}  // namespace iigs
