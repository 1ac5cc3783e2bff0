// A second-generation machine on its desk. The keyboard is live whenever the power is on.
#pragma once

#include "single/shell/widget.h"
#include "single/template/computer.h"
#include "single/template/desk/look.h"

namespace gen2 {

class Widget : public single::Widget {
public:
    Computer& model() override = 0;
    single::Layout layout(Rect desk) const override;
    void draw() override;
    void on_key(char ch) override;

protected:
    Widget(PxWindow& window, const Look& look) : single::Widget(window), look_(look) {}

    bool differs_from_drawn(const Computer& machine) const { return screen(machine) != drawn_; }

private:
    /// All that running a frame can change in the picture. An idle console changes only `blink`.
    struct Screen {
        decltype(Computer::cells) cells;
        int line, col, mode;
        bool test_pattern, blink;

        bool operator==(const Screen&) const = default;
    };

    Screen screen(const Computer& machine) const;
    void press(single::Hit hit) override;

    const Look& look_;
    Screen drawn_{};
};

/// The widget that holds one particular machine.
template <class MachineType, const Look& kValues>
class Piece final : public Widget {
public:
    static constexpr const Profile& kProfile = MachineType::kProfile;
    static constexpr const Look& kLook = kValues;

    explicit Piece(PxWindow& window) : Widget(window, kLook) {}

    Computer& model() override { return machine; }
    bool changed() const override { return differs_from_drawn(machine); }

    MachineType machine;
};

}  // namespace gen2
