#include "single/template/desk/program.h"

#include "base/file.h"
#include "single/shell/shell.h"

namespace gen2 {
namespace {

constexpr char kVersion[] = "0.1.2";
constexpr std::string_view kSlotOption = "--rom-";
constexpr u32 kWrappedMediaType = 1;

void print_screen(const Computer& machine) {
    const Mode& mode = machine.current_mode();
    std::printf("status=%s roms=%s mode=%s cycles=%llu\n---screen---\n", machine.status.c_str(),
                machine.rom_info().c_str(), mode.name, machine.cycles());
    for (int row = 0; row < mode.text_rows; ++row) {
        std::printf("[%s]\n", std::string(machine.text_row(row)).c_str());
    }
}

}  // namespace

PxOptionTable Program::option_table() {
    PxOptionTable table;
    options_.declare(table);
    options_.declare_video(table);
    table.number("--mode", mode_);
    table.flag("--display-test", display_test_);
    table.add("--rom", 1, [this](auto words) { roms_.push_back({"rom", words[1]}); });
    table.add(std::string(kSlotOption), 1, [this](auto words) {
        roms_.push_back({words[0].substr(kSlotOption.size()), words[1]});
    });
    table.add("--wrap-vdk", 2, [this](auto words) { wrap_ = WrapRequest{words[1], words[2]}; });
    return table;
}

std::optional<int> Program::start(int argc, char** argv) {
    const PxProgram program{look_.program, kVersion, PxFamily::single_source};
    if (const auto status = px_start(program, option_table(), argc, argv)) return status;
    if (wrap_) return wrap_vdk(*wrap_);

    window_ = PxWindow::open({.family = program.family,
                              .machine = profile_.model,
                              .width = options_.width,
                              .height = options_.height,
                              .needs_user = !scripted(),
                              .no_display_message = "no X display (use Xvfb for --shot)"});
    if (!window_) return px_exit_failure;
    return std::nullopt;
}

int Program::wrap_vdk(const WrapRequest& request) const {
    Bytes payload;
    switch (base::read_file(request.input, Computer::kLargestMedium, payload)) {
    case base::ReadResult::ok: break;
    case base::ReadResult::unreadable:
        return px_fail(px_exit_bad_input, "cannot read " + request.input);
    case base::ReadResult::too_large:
        return px_fail(px_exit_bad_input, base::too_large(request.input, Computer::kLargestMedium));
    }
    const Bytes container = rigmedia::wrap_vdk(profile_.vdk_id, kWrappedMediaType, payload);
    if (std::string err; !base::write_file(request.output, container, "", err)) {
        return px_fail(px_exit_bad_input, err);
    }
    std::printf("wrapped %zu bytes -> %s\n", payload.size(), request.output.c_str());
    return px_exit_ok;
}

int Program::run(Widget& widget) {
    Computer& machine = widget.model();
    single::Shell shell(*window_, widget);
    for (const auto& [slot, path] : roms_) {
        if (std::string err; !machine.load_rom_file(slot, path, err)) {
            px_report("ROM " + slot + ": " + err);
        }
    }
    shell.start(options_, options_.power || scripted());
    if (machine.select_mode(mode_)) machine.print("READY\n> ");
    machine.test_pattern = display_test_;
    machine.key_queue += options_.typed_keys();
    shell.redraw();
    if (!scripted()) return shell.run_interactive();

    shell.run_script(options_.frames, machine.key_queue,
                     {.most_while_typing = 400, .settling = 30});
    if (options_.print_screen) print_screen(machine);
    return options_.shot.empty() ? px_exit_ok : shell.take_picture(options_.shot);
}

}  // namespace gen2
