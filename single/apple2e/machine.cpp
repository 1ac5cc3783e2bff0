/*
 * Connects the 6502 to memory, soft switches, keyboard and disk, and runs it a frame at a time.
 * Every CPU access goes through read() or write(), which pick a memory bank from the switches or
 * pass the address on to the I/O page. Typed text waits in type_queue until the program clears the
 * strobe. With no ROM loaded, main memory answers in its place, and power_on() puts a demo there.
 */
#include "single/apple2e/machine.h"

#include <algorithm>

#include "base/assembler.h"
#include "base/file.h"
#include "base/text.h"

namespace appleiie {
namespace {

constexpr u64 kFrameCycles = 17'050;  // a sixtieth of a second at 1.023 MHz
// About 117 ordinary frames' worth of cycles in one run_frame().
constexpr u64 kFastFrameCycles = 2'000'000;

constexpr u16 kIo = 0xC000, kSlotRoms = 0xC100, kLanguageCard = 0xD000, kUnbanked = 0xE000;
constexpr u16 kKeyboard = 0xC000, kClearStrobe = 0xC010, kSlot6 = 0xC0E0;

/// ProDOS numbers at most 65535 blocks of 512 bytes, and no hard disk of the IIe is larger.
constexpr std::size_t kLargestHardDisk = 65'535 * 512;

constexpr single::MediaRules kMediaRules{
    .machine_id = 1,
    .accepts =
        [](const std::string& extension, std::size_t size) {
            const bool floppy = size == DiskII::kImageSize, hard_disk = size >= 800 * 1024;
            if (extension == ".dsk" || extension == ".do") return floppy;
            if (extension == ".po") return floppy || hard_disk;
            if (extension == ".hdv" || extension == ".img") return hard_disk;
            return extension == ".bin";
        },
    .refusal = "expected .vdk, 143360-byte .dsk/.do/.po, or HD image",
    .largest = kLargestHardDisk,
};

constexpr std::string_view kBanner[] = {
    "DESKPIECE APPLE IIE - CLEAN ROOM SKELETON",
    "6502 CORE + TEXT PAGE + KEYBOARD LATCH   ",
    "NO ROM SHIPPED: ADD YOUR OWN IN ROM/     ",
    "INSERT .VDK BEFORE BOOT - TYPE TO TEST   ",
};

constexpr u16 kDemoStart = 0x0800;
// The counter is at 0x07D0, the start of the bottom row, and the echo two columns along at 0x07D2.
// Both are screen bytes, so storing there is all it takes to display them.
constexpr u16 kDemoCounter = text_row(kTextPage1, 23), kDemoEcho = kDemoCounter + 2;
constexpr u16 kDemoCursor = text_row(kTextPage1, 12);

constexpr void demo(base::Assembler& a) {
    a.origin(kDemoStart);
    a(0xA2, 0x00);  // ldx  #0
    a.label("loop");
    a(0xEE, a.le16(kDemoCounter));  // inc  counter
    a(0xAD, a.le16(kKeyboard));     // lda  keyboard
    // Bit 7 of the keyboard byte is the strobe, so the loop goes on until a key waits. The stored
    // byte still has that bit and therefore shows as a normal character.
    a(0x10, a.rel8("loop"));        // bpl  loop
    a(0x8D, a.le16(kDemoEcho));     // sta  echo
    a(0x8D, a.le16(kClearStrobe));  // sta  clear_strobe
    a(0x4C, a.le16("loop"));        // jmp  loop
}
constexpr auto kDemo = base::assemble<demo>();

constexpr bool in_slot6(u16 address) { return (address & ~0xF) == kSlot6; }

}  // namespace

// The callbacks hold this, so the CPU of a copied or moved Machine would go on using the memory of
// the first one.
void Machine::bind_bus() {
    cpu.read = [this](u16 address) { return read(address); };
    cpu.write = [this](u16 address, u8 value) { write(address, value); };
}

// Bank 2 is kept in aux_ram at the same address: with lc_bank2 set, 0xD123 is aux_ram[0xD123],
// while 0xE000 and up stays in main_ram.
u8& Machine::language_card(u16 address) {
    return (switches.lc_bank2 && address < kUnbanked ? aux_ram : main_ram)[address];
}

inline u8 Machine::read(u16 address) {
    if (address < kIo) {
        return (switches.in_aux(address, switches.ramrd) ? aux_ram : main_ram)[address];
    }
    if (address < kSlotRoms) return io_read(address);
    if (address >= kLanguageCard && switches.lc_read_ram) return language_card(address);
    // Without a ROM this is also where the CPU finds the reset vector that load_demo() wrote.
    return rom_loaded ? rom[address - kIo] : main_ram[address];
}

inline void Machine::write(u16 address, u8 value) {
    if (address < kIo) {
        (switches.in_aux(address, switches.ramwrt) ? aux_ram : main_ram)[address] = value;
    } else if (address < kSlotRoms) {
        // I/O is decoded before the language card and ROM cases. Writes from 0xC100 to 0xCFFF
        // match no branch and are dropped.
        io_write(address, value);
    } else if (address >= kLanguageCard && switches.lc_write) {
        language_card(address) = value;
    } else if (address >= kLanguageCard && !rom_loaded) {
        main_ram[address] = value;
    }
}

u8 Machine::io_read(u16 address) {
    // key_latch has only seven bits, which leaves bit 7 to the strobe: a waiting 'A' reads as
    // 0xC1, and as 0x41 once the strobe is cleared.
    if (address == kKeyboard) return key_strobe << 7 | key_latch;
    if (address == kClearStrobe) {
        key_strobe = false;
        return key_latch;
    }
    if (in_slot6(address)) return disk.access(address - kSlot6, false, 0);
    return switches.read(base::low_byte(address));
}

void Machine::io_write(u16 address, u8 value) {
    if (address == kClearStrobe) {
        key_strobe = false;
    } else if (in_slot6(address)) {
        disk.access(address - kSlot6, true, value);
    } else {
        // 0xC000 is the keyboard only when read; a write there arrives as offset 0 and clears
        // store80.
        switches.write(base::low_byte(address));
    }
}

void Machine::power_on() {
    powered = true;
    // All switches but altchar return to their defaults, so the language card no longer hides the
    // ROM and its reset vector.
    switches = {.altchar = switches.altchar};
    disk.reset();
    // Has to come before cpu.reset(), which starts from the vector that the demo puts in memory.
    if (!rom_loaded) load_demo();
    cpu.reset();
    status = (rom_loaded ? "booting user ROM" : "running PD demo (no ROM)") + media_suffix();
}

void Machine::load_demo() {
    constexpr u8 kFlashingBlank = 0x60;
    main_ram.fill(kBlank);
    for (int row = 2; const std::string_view line : kBanner) {
        // Cut to 40 columns because the rows are interleaved: a 41st byte of row 2 would land in
        // the first column of row 10.
        std::ranges::transform(line.substr(0, kRowBytes), &main_ram[text_row(kTextPage1, row)],
                               [](char ch) { return ch | kNormal; });
        row += 2;
    }
    main_ram[kDemoCounter] = '0' | kNormal;
    main_ram[kDemoCursor] = kFlashingBlank;

    std::ranges::copy(kDemo, &main_ram[kDemoStart]);
    main_ram[mos6502::kResetVector] = base::low_byte(kDemoStart);
    main_ram[mos6502::kResetVector + 1] = base::high_byte(kDemoStart);
}

void Machine::run_frame() {
    if (!powered) return;
    deliver_key();
    // The last instruction may run past the end. The next frame counts from wherever the CPU
    // stopped, so the excess is not made up.
    const u64 end = cpu.cycles + (fast ? kFastFrameCycles : kFrameCycles);
    while (cpu.cycles < end && !cpu.jammed) cpu.step();
    if (cpu.jammed) status = single::kStatusJammed;
}

void Machine::deliver_key() {
    // At most one key is delivered per frame, and none while the last is unread, so pasted text is
    // not lost to a slow program.
    if (key_strobe || type_queue.empty()) return;
    const char ch = type_queue.front();
    type_queue.erase(0, 1);
    key_latch = ch == '\n' ? '\r' : ch & 0x7F;
    key_strobe = true;
}

bool Machine::insert_media(const std::string& path, std::string& err) {
    if (!insert_by_rules(kMediaRules, path, err)) return false;
    // There is no card for the other media: they are only kept.
    if (media.payload.size() == DiskII::kImageSize) {
        // The drive works on its own copy, so sectors written by a program do not alter
        // media.payload.
        disk.insert(media.payload, rigmedia::lower_ext(path) == ".po");
    }
    return true;
}

void Machine::eject_media() {
    single::Machine::eject_media();
    disk.eject();
}

bool Machine::load_rom_file(const std::string& path, std::string& err) {
    Bytes file;
    if (!base::read_whole_file(path, rom.size(), file, err, "ROM ")) return false;
    if (file.size() != 0x3000 && file.size() != rom.size()) {
        return base::fail(err,
                          base::format("ROM must be 12288 or 16384 bytes, got %zu", file.size()));
    }
    // The image is aligned to the end, so a 12K file starts at rom[0x1000], which is 0xD000.
    // Clearing first keeps the lower 4K from holding part of an earlier 16K ROM. A load that
    // failed above leaves the old ROM in place.
    rom = {};
    std::ranges::copy_backward(file, rom.end());
    rom_loaded = true;
    rom_name = base::format("user ROM %zu bytes", file.size());
    return true;
}

std::vector<std::string> Machine::text_screen() const {
    std::vector<std::string> rows(kTextRows);
    for (int row = 0; row < kTextRows; ++row) {
        for (int column = 0; column < kRowBytes; ++column) {
            const char ch = main_ram[text_row(kTextPage1, row) + column] & 0x7F;
            // Codes that do not print become spaces: 0xC1 gives 'A', but an inverse 0x01 gives a
            // blank.
            rows[row] += ch < ' ' || ch == 0x7F ? ' ' : ch;
        }
    }
    return rows;
}

}  // namespace appleiie
