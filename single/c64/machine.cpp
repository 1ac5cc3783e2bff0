/*
 * Runs the machine from power-on to the end of a frame, and fills its memory from the demo, media
 * and ROM files. power_on lays down the demo when neither BASIC nor KERNAL is loaded, puts an
 * inserted .prg on top of it, and resets the processor last, once the demo's reset vector is in
 * place. run_frame then works in slices: the processor runs first, and the CIAs and the VIC catch
 * up with its cycle count and may interrupt it. A jammed processor ends the frame early and shows
 * in `status`.
 */
#include "single/c64/machine.h"

#include <algorithm>

#include "base/assembler.h"
#include "base/file.h"
#include "base/text.h"

namespace c64 {
namespace {

constexpr u64 kFrameCycles = 19'704;
constexpr u64 kFastFrameCycles = 2'000'000;
// 4 * 19,704 = 78,816 cycles, more than an ordinary frame lasts, so only a fast frame reaches it.
constexpr u64 kKeyPressCycles = Keyboard::kFramesDown * kFrameCycles;
/// The chips catch up with the processor, and may interrupt it, once in so many cycles.
constexpr u64 kSliceCycles = 512;
/// The KERNAL's sixtieth of a second.
constexpr u16 kJiffy = 17'045;

constexpr std::size_t kLoadAddressSize = 2;
/// An EasyFlash cartridge, the largest kind: 128 chips of 8K, each with its 16-byte header, after
/// the file's own 64 bytes.
constexpr std::size_t kLargestCartridge = 64 + 128 * (16 + 8192);

constexpr single::MediaRules kMediaRules{
    .machine_id = 2,
    .accepts =
        [](const std::string& extension, std::size_t size) {
            // 35 tracks, the same with error bytes, or 40 tracks.
            if (extension == ".d64") return size == 174'848 || size == 175'531 || size == 196'608;
            if (extension == ".prg") return size > kLoadAddressSize;
            return extension == ".crt" && size > 64;
        },
    .refusal = "expected .vdk, .d64 (174848), .prg or .crt",
    .largest = kLargestCartridge,
};

constexpr const char* lines[] = {
    "DESKPIECE C64 - CLEAN ROOM SKELETON",
    "6510 CORE + VIC TEXT + COLOR RAM",
    "OPEN ROMS BUNDLED: USE --OPEN-ROMS",
    "INSERT .VDK BEFORE BOOT",
};

constexpr u16 kDemoStart = 0xC000;
constexpr u16 kDemoCounter = kScreen + 24 * kColumns;

constexpr void demo_program(base::Assembler& a) {
    a.origin(kDemoStart);
    a.label("again");
    a(0xEE, a.le16(kDemoCounter));  // inc  $07C0
    a(0x4C, a.le16("again"));       // jmp  again
}

}  // namespace

void Machine::power_on() {
    powered = true;
    if (!has_firmware()) load_demo();
    if (!stage_program()) {
        status = (has_firmware() ? "booting ROMs" : "running PD demo (no ROMs)") + media_suffix();
    }

    cia1 = cia2 = {};
    sid = {};
    // No line is numbered -1, so the first reach_line after this goes on to compare.
    vic.last_raster = -1;
    nmi_line_ = false;
    cia1.timer_a = cia1.latch_a = kJiffy;
    cia1.regs[Cia::control_a] = Cia::kRunning;
    cia1.icr_mask = Cia::kTimerA;
    cpu.reset();
}

void Machine::load_demo() {
    ram.fill(kSpace);
    clear_screen(ram);
    for (int row = 0; const char* line : lines) put_line(ram, row += 2, line);
    for (int column = 0; column < kColumns; ++column) {
        put_cell(ram, 12, column, kReverse | kSpace, column);
    }
    ram[kDemoCounter] = '0';

    std::ranges::copy(base::assemble<demo_program>(), &ram[kDemoStart]);
    ram[mos6502::kResetVector] = base::low_byte(kDemoStart);
    ram[mos6502::kResetVector + 1] = base::high_byte(kDemoStart);
    vic.show_text_screen();
}

// Copies a .prg to the address in its first two bytes, low byte first: 01 08 puts the rest at
// $0801. Only RAM and `status` change; the processor is not pointed at the program. On false both
// are untouched, and power_on writes the status.
bool Machine::stage_program() {
    const ByteView file = media.payload;
    if (!media.ok || file.size() <= kLoadAddressSize) return false;
    if (rigmedia::lower_ext(media_path) != ".prg") return false;

    const u16 address = base::load_le<u16>(file, 0);
    const ByteView program = file.subspan(kLoadAddressSize);
    // A program that would run past $FFFF is cut there: at $FFF0 there is room for 16 bytes.
    std::copy_n(program.begin(), std::min(program.size(), ram.size() - address), &ram[address]);
    status = base::format("PRG staged at $%04x", address);
    return true;
}

void Machine::run_frame() {
    if (!powered) return;
    keyboard.type_from(type_queue);
    const u64 start = cpu.cycles;
    const u64 end = start + (fast ? kFastFrameCycles : kFrameCycles);
    while (cpu.cycles < end && !cpu.jammed) {
        run_slice(std::min(cpu.cycles + kSliceCycles, end));
        // A fast frame is two seconds to the KERNAL, which would repeat a key held all that time.
        if (cpu.cycles - start >= kKeyPressCycles) keyboard.key_matrix = Keyboard::kAllUp;
    }
    if (cpu.jammed) status = single::kStatusJammed;
}

void Machine::run_slice(u64 end) {
    const u64 start = cpu.cycles;
    while (cpu.cycles < end && !cpu.jammed) cpu.step();

    // NMI takes an edge. A handler that has let the line go is due the next one, however soon.
    const bool nmi_held = nmi_line_ && cia2.interrupting();
    // The last instruction may run past `end`, so the chips are given the cycles really spent and
    // not the slice's nominal length.
    cia1.tick(cpu.cycles - start);
    cia2.tick(cpu.cycles - start);
    nmi_line_ = cia2.interrupting();

    if (cia1.interrupting()) cpu.irq();
    // A line that stayed up through the slice gives no second NMI; the IRQ above is asked for
    // again in each slice while CIA 1 holds it.
    if (nmi_line_ && !nmi_held) cpu.interrupt(mos6502::kNmiVector);
    if (vic.reach_line(Vic::raster_line(cpu.cycles))) cpu.irq();
}

bool Machine::insert_media(const std::string& path, std::string& err) {
    return insert_by_rules(kMediaRules, path, err);
}

bool Machine::load_rom_file(const std::string& slot, const std::string& path, std::string& err) {
    const struct Socket {
        const char* name;
        std::span<u8> rom;
        bool& loaded;
    } sockets[] = {
        {"basic", basic_rom, has_basic},
        {"kernal", kernal_rom, has_kernal},
        {"chargen", chargen_rom, has_chargen},
    };
    const Socket* socket = std::ranges::find(sockets, slot, &Socket::name);
    const bool known = socket != std::end(sockets);

    Bytes image;
    // An unknown name leaves `socket` at the end of the array, where it must not be read, so the
    // KERNAL's 8192 bytes serve as the limit.
    const std::size_t limit = known ? socket->rom.size() : kernal_rom.size();
    if (!base::read_whole_file(path, limit, image, err, "ROM ")) return false;
    if (!known || image.size() != socket->rom.size()) {
        return base::fail(err, slot + " ROM wrong size: " + std::to_string(image.size()));
    }
    // The copy waits until the size matches exactly, so a failed load leaves the old image and its
    // flag as they were.
    std::ranges::copy(image, socket->rom.begin());
    socket->loaded = true;
    return true;
}

std::string Machine::rom_info() const {
    if (!has_firmware() && !has_chargen) return "no ROMs (PD demo)";
    return base::format("ROMs:%s%s%s", has_basic ? " BASIC" : "", has_kernal ? " KERNAL" : "",
                        has_chargen ? " CHARGEN" : "");
}

std::vector<std::string> Machine::text_screen() const {
    std::vector<std::string> rows(kRows);
    for (int cell = 0; cell < kCells; ++cell) {
        rows[cell / kColumns] += to_ascii(ram[kScreen + cell]);
    }
    return rows;
}

}  // namespace c64
