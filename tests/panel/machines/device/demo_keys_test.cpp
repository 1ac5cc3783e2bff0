// The demo patterns read no keys, so nothing would ever see one go down: each goes by at once, or
// typed text would keep a machine running ahead of the clock for all of its wait.
#include <gtest/gtest.h>

#include "panel/machines/atari800xl/machine.h"
#include "panel/machines/msx/machine.h"
#include "panel/machines/spectrum/machine.h"

namespace {

template <class Machine>
class DemoPattern : public testing::Test {
protected:
    Machine machine;
};

using Machines = testing::Types<atari800xl::Machine, msx::Machine, spectrum::Machine>;
TYPED_TEST_SUITE(DemoPattern, Machines);

TYPED_TEST(DemoPattern, SeesEveryKeyAtOnce) {
    auto& machine = this->machine;
    machine.use_demo_firmware();
    machine.power_on();
    machine.run_frame();
    for (const char c : {'a', 'Q', '\r', '"'}) {
        for (const bool down : {true, false}) {
            machine.set_key_ascii(c, down);
            EXPECT_TRUE(machine.keys_seen()) << c << down;
        }
    }
}

}  // namespace
