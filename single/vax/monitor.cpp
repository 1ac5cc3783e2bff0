// The console monitor: a line editor and seven commands.
#include <algorithm>

#include "base/text.h"
#include "single/vax/machine.h"

namespace vax {
namespace {

constexpr char kDelete = 0x7F;

/// The hexadecimal number that `text` begins with, or 0. One too long for 32 bits saturates.
u32 leading_hex(std::string_view text) {
    u64 value = 0;
    for (const char c : text) {
        if (base::hex_digit(c) < 0) break;
        value = std::min<u64>(value * 16 + base::hex_digit(c), 0xFFFFFFFF);
    }
    return static_cast<u32>(value);
}

std::string_view after_first_blank(std::string_view text) {
    const std::size_t blank = text.find(' ');
    return blank == text.npos ? "" : text.substr(blank + 1);
}

}  // namespace

void Machine::key_press(char c) {
    if (!powered) return;
    if (c == '\b' || c == kDelete) {
        if (line.empty()) return;
        line.pop_back();
        console_write("\b \b");
    } else if (c == '\n' || c == '\r') {
        console_write("\r\n");
        monitor_command(line);
        line.clear();
        console_write(kPrompt);
    } else if (is_printable(c)) {
        line += c;
        console_write({&c, 1});
    }
}

void Machine::monitor_command(std::string_view typed) {
    const std::string command = base::to_upper(typed);
    if (command == "HELP") {
        console_write("PD MONITOR (OURS, NOT DEC FIRMWARE): HELP SHOW SYSTEM|MEDIA\n");
        console_write("EXAMINE <hex>  DEPOSIT <hex> <hex>  BOOT  HALT\n");
    } else if (command == "SHOW SYSTEM") {
        show_system();
    } else if (command == "SHOW MEDIA") {
        show_media();
    } else if (command.starts_with("EXAMINE ")) {
        examine(after_first_blank(command));
    } else if (command.starts_with("DEPOSIT ")) {
        deposit(after_first_blank(command));
    } else if (command == "BOOT") {
        boot_demo();
        console_write("BOOTING PD DEMO (SUBSET CODE)\n");
    } else if (command == "HALT") {
        cpu.halted = true;
        status = "halted from PD monitor";
        console_write("HALTED\n");
    } else if (!command.empty()) {
        console_write("?UNKNOWN COMMAND - TRY HELP\n");
    }
}

void Machine::show_system() {
    console_write("DESKPIECE VAX SUBSET CORE, 16MB RAM MODEL\n");
    console_write(
        base::format("PC=%u R0=%u INSTR=%llu\n", cpu.regs[Cpu::pc], cpu.regs[0], cpu.instructions));
}

void Machine::show_media() {
    console_write(media.ok ? "MEDIA: " + media.describe() + "\n" : "NO MEDIA INSERTED\n");
}

void Machine::examine(std::string_view arguments) {
    const u32 address = leading_hex(arguments);
    console_write(base::format("%08X: %08X\n", address, cpu.ram.read(address, 4)));
}

void Machine::deposit(std::string_view arguments) {
    cpu.ram.write(leading_hex(arguments), leading_hex(after_first_blank(arguments)), 4);
    console_write("DEPOSITED\n");
}

}  // namespace vax
