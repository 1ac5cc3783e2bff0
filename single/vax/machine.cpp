#include "single/vax/machine.h"

#include "base/assembler.h"
#include "base/file.h"
#include "base/text.h"

namespace vax {
namespace {

constexpr int kNativeInstructions = 15'000, kFastInstructions = 2'000'000;
constexpr std::size_t kSmallestFirmware = 4096, kLargestFirmware = 1 << 20;
/// A medium is only reported, never read. This holds a MicroVAX II's largest disk, the 159 MB RD54,
/// and a TK50 tape of 95 MB.
constexpr std::size_t kLargestMedium = 256 << 20;

constexpr single::MediaRules kMediaRules{
    .machine_id = 3,
    .accepts =
        [](const std::string& extension, std::size_t size) {
            const bool disk = extension == ".img" || extension == ".dsk" || extension == ".vhd";
            const bool tape = extension == ".tap" || extension == ".tpc";
            return (disk && size >= 512) || (tape && size >= 4);
        },
    .refusal = "expected .vdk, disk .img/.dsk, or tape .tap",
    .largest = kLargestMedium,
};

constexpr void count_to_ten(base::Assembler& a) {
    a(0xD0, 0x00, 0x50);  // movl  #0,r0
    a.label("loop");
    a(0xD6, 0x50);            // incl  r0
    a(0xD1, 0x50, 0x0A);      // cmpl  r0,#10
    a(0x12, a.rel8("loop"));  // bneq  loop
    a(0x00);                  // halt
}
constexpr auto kDemo = base::assemble<count_to_ten>();
constexpr u32 kDemoAddress = 0x1000;

}  // namespace

void Machine::power_on() {
    powered = true;
    cpu.instructions = 0;
    cpu.regs = {};

    terminal.reset();
    line.clear();
    console_write("DESKPIECE VAX - CLEAN ROOM SCOPING SKELETON\n");
    console_write("MICROVAX II / VAXSTATION 3100 CLASS - SUBSET CORE\n");
    console_write(firmware_loaded ? "USER FIRMWARE PRESENT (NOT EXECUTED IN PILOT)\n"
                                  : "NO FIRMWARE SHIPPED: ADD YOUR OWN IN ROM/\n");
    show_media();
    console_write(">>> PD DEMO: COUNT R0 TO 10 IN VAX SUBSET CODE\n");

    boot_demo();
    status = "running PD demo (subset core)";
}

void Machine::boot_demo() {
    cpu.ram.load(kDemoAddress, kDemo);
    cpu.regs[Cpu::pc] = kDemoAddress;
    cpu.halted = false;
}

bool Machine::step() {
    if (cpu.halted) return false;
    if (cpu.step()) return true;
    status = cpu.halt_reason;
    return false;
}

void Machine::run_frame() {
    if (!powered || cpu.halted) return;
    for (int left = fast ? kFastInstructions : kNativeInstructions; left > 0 && step();) --left;
    if (!cpu.halted || status != Cpu::kHalt) return;
    console_write(base::format(">>> HALT  R0=%u  INSTR=%llu\n", cpu.regs[0], cpu.instructions));
    console_write(kPrompt);
    status = "demo halted cleanly - reset to run again";
}

bool Machine::load_firmware_file(const std::string& path, std::string& err) {
    Bytes bytes;
    if (!base::read_whole_file(path, kLargestFirmware, bytes, err, "firmware ")) return false;
    if (bytes.size() < kSmallestFirmware) {
        return base::fail(err, "firmware size implausible: " + std::to_string(bytes.size()));
    }
    firmware = std::move(bytes);
    firmware_loaded = true;
    return true;
}

bool Machine::insert_media(const std::string& path, std::string& err) {
    return insert_by_rules(kMediaRules, path, err);
}

}  // namespace vax
