// A second-generation machine less its processor: 64 KiB of RAM under a few ROM slots, and a text
// console that the host keeps. No video or I/O chip is modelled, so a ROM runs without devices, and
// a medium is only copied into RAM.
//
// Without a ROM the console takes commands: HELP, PRINT, CLS, MODE, RUN, POKE, PEEK and INFO.
#pragma once

#include <algorithm>

#include "single/contract/machine.h"
#include "single/template/profile.h"

namespace gen2 {

class Computer : public single::Machine {
public:
    /// A cold start: RAM and the console are cleared, and the medium is staged again.
    void power_on() override;
    void run_frame() override;

    /// Their disks are all below 1 MB and their tapes a few: a medium is only staged in 64K, or
    /// held for an OS that is not there.
    static constexpr std::size_t kLargestMedium = 16 << 20;

    bool insert_media(const std::string& path, std::string& err) override;
    /// The slot "rom" is the first one.
    bool load_rom_file(const std::string& slot, const std::string& path, std::string& err);
    std::string rom_info() const;
    bool rom_loaded(std::size_t slot) const { return !rom_[slot].empty(); }

    u8 read(u16 addr) const { return pages_[addr / kPageSize][addr % kPageSize]; }
    /// Always reaches RAM, under a ROM too. A character in the screen window shows in `cells`.
    void write(u16 addr, u8 value) {
        ram[addr] = value;
        if (const u16 offset = addr - profile.screen_base; offset < kScreenWindow) {
            show(offset, static_cast<char>(value));
        }
    }
    virtual u64 cycles() const = 0;

    void put_char(char ch);
    void print(std::string_view text);
    void exec_line(std::string_view text);
    /// Clears the console and announces the mode. False, changing nothing, if there is none such.
    bool select_mode(int index);
    const Mode& current_mode() const { return profile.modes[mode]; }
    /// What the current mode shows of a row of `cells`.
    std::string_view text_row(int row) const {
        return {cells[row].data(), static_cast<std::size_t>(current_mode().text_cols)};
    }

    const Profile& profile;
    std::array<u8, 0x10000> ram{};
    u64 frames = 0;

    bool console = true;  ///< takes keys, because no ROM was loaded at power-on
    std::string key_queue;
    std::string input;  ///< the command being typed

    int mode = 0;
    bool test_pattern = false;
    std::array<std::array<char, kMaxCols>, kMaxRows> cells;
    int line = 0, col = 0;  ///< `col` passes the last column until the next character wraps

protected:
    static constexpr int kMostStepsPerFrame = 4'000'000;

    explicit Computer(const Profile& values);

    bool no_rom() const { return std::ranges::all_of(rom_, &Bytes::empty); }

    virtual void reset_cpu() = 0;
    virtual void run_cpu(u32 cycle_budget) = 0;

private:
    static constexpr int kScreenWindow = kMaxCols * kMaxRows;

    void map_pages();
    void copy_to_ram(Segment segment);
    void stage_media();

    void clear_screen();
    void new_line();
    void show(int offset, char ch);
    void type(char key);
    void print_banner();
    void help();
    void poke(std::string_view argument);
    void peek(std::string_view argument);
    void info();

    std::vector<Bytes> rom_;
    std::array<const u8*, 0x10000 / kPageSize> pages_;  ///< what reads see
};

}  // namespace gen2
