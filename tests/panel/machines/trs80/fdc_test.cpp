/*
 * Drives the machine's floppy disk controller through its I/O ports, with the demo disk inserted,
 * and checks what comes back. A command goes to the command port, data bytes then pass one at a
 * time through the data port, and the status port and m.fdc.intrq tell how it went. Reading the
 * status lowers the interrupt, so the tests look at intrq first.
 */
#include <gmock/gmock.h>

#include "panel/machines/trs80/machine.h"
#include "tests/support/files.h"

namespace {

enum Port { command = 0xF0, status = 0xF0, track, sector, data, drive_select };

class Trs80Fdc : public testing::Test {
protected:
    trs80::Trs80Machine m;
    std::string err;

    void SetUp() override { ASSERT_TRUE(m.insert_demo_disk(err)); }

    // Sends all 256 bytes even if the controller has refused the command, so a test can show that
    // they then go nowhere.
    void write_sector(u8 code, u8 fill) {
        m.write_port(command, code);
        for (int i = 0; i < 256; ++i) m.write_port(data, fill);
    }
};

TEST_F(Trs80Fdc, CommandsInTurn) {
    constexpr struct {
        int command, track, intrq, status;
    } kScript[] = {
        {0x20, 1, true, 0x20},     // step: inwards at first
        {0x1C, 254, true, 0x20},   // seek
        {0x50, 255, true, 0x20},   // step in
        {0x30, 255, true, 0x20},   // step, against the stop
        {0x80, 255, false, 0x10},  // read: no such track
        {0x70, 254, true, 0x20},   // step out
        {0x20, 253, true, 0x20},   // step: outwards now
        {0x0B, 0, true, 0x24},     // restore
        {0x60, 0, true, 0x24},     // step out, against the stop
        {0x90, 0, false, 0x02},    // read
        {0xD0, 0, false, 0x24},    // force interrupt, quietly
        {0xB0, 0, false, 0x02},    // write
        {0xD8, 0, true, 0x24},     // force interrupt
        {0xC0, 0, true, 0x24},     // read address
        {0xF4, 0, true, 0x10},     // write track
    };
    // Loaded once, for the seek in the second row. The rows share one controller, so each starts
    // from the track and step direction that the one before it left.
    m.write_port(data, 254);
    for (const auto& row : kScript) {
        SCOPED_TRACE(&row - kScript);
        m.write_port(command, row.command);
        EXPECT_EQ(m.read_port(track), row.track);
        EXPECT_EQ(m.fdc.intrq, row.intrq);
        EXPECT_EQ(m.read_port(status), row.status);
        EXPECT_FALSE(m.fdc.intrq);
    }
}

TEST_F(Trs80Fdc, AReadRequestsDataUntilItsLastByte) {
    m.write_port(sector, 1);  // the one that counts
    m.write_port(command, 0x80);
    for (int i = 0; i < 256; ++i) {
        ASSERT_FALSE(m.fdc.intrq);
        ASSERT_EQ(m.read_port(status), 0x02);
        ASSERT_EQ(m.read_port(data), i);
    }
    // The 256th byte ends the command: the interrupt rises and the request bit 0x02 falls. A
    // further read gives the last byte, 255, again.
    EXPECT_TRUE(m.fdc.intrq);
    EXPECT_EQ(m.read_port(status), 0);
    EXPECT_EQ(m.read_port(data), 255);
}

TEST_F(Trs80Fdc, AWrittenSectorReadsBackWithItsMarkEvenFromASavedImage) {
    const test::TempDir dir;
    m.write_port(track, 39);
    m.write_port(sector, 9);
    for (const bool deleted : {true, false}) {
        // true gives command 0xA1 and fill 0x56, false 0xA0 and 0x55. The marked pass goes first,
        // so the plain one must also take the mark away.
        write_sector(0xA0 | deleted, 0x55 + deleted);
        EXPECT_TRUE(m.fdc.intrq);
        EXPECT_EQ(m.read_port(status), 0);
        EXPECT_EQ(m.disk.data.back(), 0x55 + deleted);
        ASSERT_TRUE(m.disk.save_file(dir.path("a.vdk")));
        ASSERT_TRUE(m.insert_disk_file(dir.path("a.vdk"), err));

        m.write_port(command, 0x80);
        EXPECT_EQ(m.read_port(status), deleted ? 0x22 : 0x02);
        EXPECT_EQ(m.read_port(data), 0x55 + deleted);
    }
}

TEST_F(Trs80Fdc, RefusedWritesLeaveTheDiskAlone) {
    m.write_port(drive_select, 0x10);  // a side that it does not have
    write_sector(0xA0, 1);
    EXPECT_TRUE(m.fdc.intrq);
    EXPECT_EQ(m.read_port(status), 0x10);

    m.write_port(drive_select, 0);
    m.disk.write_protected = true;
    write_sector(0xA0, 1);
    // The status read above lowered the interrupt, so one seen here would come from this write.
    EXPECT_FALSE(m.fdc.intrq);
    EXPECT_EQ(m.read_port(status), 0x50);
    EXPECT_FALSE(m.disk.dirty);

    m.disk.eject();
    write_sector(0xA0, 1);
    EXPECT_EQ(m.read_port(status), 0x90);
}

}  // namespace
