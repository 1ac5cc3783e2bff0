// A minicomputer of the MicroVAX II class: the subset processor, its console terminal, and a small
// monitor of our own that works whether the processor runs or not. Power-on runs a five-instruction
// demo. Firmware and media are taken and reported, but the processor never sees either.
#pragma once

#include "single/contract/machine.h"
#include "single/vax/cpu.h"
#include "single/vax/terminal.h"

namespace vax {

class Machine final : public single::Machine {
public:
    /// Also the RESET button. Memory and the condition codes survive it.
    void power_on() override;
    /// Counts instructions, not cycles.
    void run_frame() override;
    /// False when the processor has halted, in this step or before.
    bool step();

    bool load_firmware_file(const std::string& path, std::string& err);
    bool insert_media(const std::string& path, std::string& err) override;

    void console_write(std::string_view text) { terminal.write(text); }
    std::vector<std::string> text_screen() const { return terminal.text(); }
    /// The monitor's line editor; nothing unless powered.
    void key_press(char c);
    void monitor_command(std::string_view typed);

    Cpu cpu;
    Terminal terminal;
    Bytes firmware;
    bool firmware_loaded = false;
    std::string line;  ///< typed at the monitor's prompt so far

private:
    static constexpr char kPrompt[] = ">>> ";

    void boot_demo();
    void show_media();
    void show_system();
    void examine(std::string_view arguments);
    void deposit(std::string_view arguments);
};

}  // namespace vax
