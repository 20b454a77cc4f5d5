/*
 * Stands in for the device library: sends write into an in-memory byte array, reads answer from
 * it, data-size writes replace `info`, and a successful clear refills memory with 0xFF. Each call
 * of interest is appended to `log` as its name and decimal arguments, which tests look up with
 * logged() and cleared(). Per-address counts in sendFailures and readFailures, and the counts
 * sizeWriteFailures, sizeReadFailures, clearFailures and infoFailures, make the next calls fail.
 * Hooks onPacket, onRead and onWriteSize run inside their calls so a test can act in the middle of
 * an operation. The check type given at construction decides where a normal send carries its
 * address and how long a read answer is.
 */
#pragma once

// A device library that keeps a memory and a data record, logs every call by name, and fails the sends
// and reads a test asks it to fail.
#include "core/device/devicelibrary.h"

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace vm::test {

class FakeDeviceLibrary : public DeviceLibrary {
public:
    // Memory starts filled with 0xFF, the same state a successful ClearMemory leaves.
    explicit FakeDeviceLibrary(std::size_t memorySize = 4096, int checkType = 0)
        : memory(memorySize, 0xFF), mCheckType(checkType) {}

    // Init keeps the mode and opens; Close only closes, so tests can check `mode` and `open`
    // afterwards.
    bool RAZE_Init(std::uint8_t m) override { log.push_back("Init " + std::to_string(m)); mode = m; open = true; return true; }
    void RAZE_Close() override { log.push_back("Close"); open = false; }
    void RAZE_SetCheckMode(std::uint8_t t) override { log.push_back("SetCheckMode " + std::to_string(t)); }
    void RAZE_ReadInformationString(std::uint8_t code, std::uint8_t flag, DeviceBytes& answer) override
    {
        log.push_back("ReadInformationString " + std::to_string(code) + " " + std::to_string(flag));
        // A device marked absent answers nothing; infoFailures then blanks the next answers even
        // while it is present.
        answer = present ? infoAnswer : DeviceBytes();
        if (infoFailures > 0) {
            --infoFailures;
            answer.clear();
        }
    }
    // The checksum passes only for an answer equal to infoAnswer while infoIntact is set, so an
    // empty or altered answer fails.
    int RAZE_CheckSummForInfo(const DeviceBytes& answer) override { return answer == infoAnswer && infoIntact ? 1 : 0; }
    // The answer bytes are ignored; the result is whatever configuration the test set.
    void RAZE_ConvertConfiguration(TKeyboardConfiguration& c, const DeviceBytes&) override { c = configuration; }
    int RAZE_ReadDataSize(std::uint16_t id, std::uint16_t limit, DeviceDataInfo& out) override
    {
        log.push_back("ReadDataSize " + std::to_string(id) + " " + std::to_string(limit));
        // A failing size read returns 0 before `info` is copied, so `out` is not written.
        if (sizeReadFailures > 0) {
            --sizeReadFailures;
            return 0;
        }
        out = info;
        return 1;
    }
    int RAZE_OutCscStringWithResult(const DeviceBytes& packet) override
    {
        // The packet is recorded and onPacket runs before the refusal check, so refused sends also
        // appear in `packets`.
        packets.push_back(packet);
        if (onPacket)
            onPacket();
        // With check type 0 the little-endian address sits at bytes 3 and 4 and the data starts at
        // byte 5; otherwise at bytes 1 and 2 with data from byte 3. E.g. check type 1 and bytes
        // {x, 0x10, 0x01, d0, d1} write d0 and d1 to memory[0x110] and memory[0x111].
        const std::size_t at = mCheckType == 0 ? 3 : 1;
        const std::uint16_t address = static_cast<std::uint16_t>(packet[at] | (packet[at + 1] << 8));
        if (refuse(address))
            return 0;
        std::copy(packet.begin() + at + 2, packet.end(), memory.begin() + address);
        return 1;
    }
    int RAZE_OutTetraCscStringWithResult(const DeviceBytes& data, std::uint16_t address) override
    {
        // Tetra sends carry the address separately and the whole buffer is data; both are recorded
        // before the refusal check.
        packets.push_back(data);
        addresses.push_back(address);
        if (refuse(address))
            return 0;
        std::copy(data.begin(), data.end(), memory.begin() + address);
        return 1;
    }
    // Both data-size writes share writeSize and differ only in the name they log; the id is not
    // used.
    int RAZE_WriteDataSize(std::uint16_t, std::uint16_t limit, std::uint8_t minor, std::uint8_t major,
                           const DeviceDataInfo& i) override
    {
        return writeSize("WriteDataSize", limit, minor, major, i);
    }
    int RAZE_WriteTetraDataSize(std::uint16_t, std::uint16_t limit, std::uint8_t minor, std::uint8_t major,
                                const DeviceDataInfo& i) override
    {
        return writeSize("WriteTetraDataSize", limit, minor, major, i);
    }
    void RAZE_ReadDataFromKeyboard(std::uint16_t id, std::uint16_t address, DeviceBytes& answer) override
    {
        // A read is counted and onRead runs before the failure check, so failed reads are counted
        // too.
        ++reads[address];
        answer.clear();
        if (onRead)
            onRead(address);
        // A failing read leaves the answer empty, which RAZE_CheckSumm then rejects.
        if (readFailures[address] > 0) {
            --readFailures[address];
            return;
        }
        // The answer is 0xD5, the id for check type 0, the address (both little-endian) and eight
        // memory bytes: 13 bytes padded to 15 for type 0, 11 padded to 13 otherwise, so both end
        // in two zero bytes.
        answer.push_back(0xD5);
        if (mCheckType == 0)
            answer.insert(answer.end(), {static_cast<std::uint8_t>(id), static_cast<std::uint8_t>(id >> 8)});
        answer.insert(answer.end(), {static_cast<std::uint8_t>(address), static_cast<std::uint8_t>(address >> 8)});
        answer.insert(answer.end(), memory.begin() + address, memory.begin() + address + 8);
        answer.resize(mCheckType == 0 ? 15 : 13, 0);
    }
    // Any non-empty answer passes, so only reads failed through readFailures fail the checksum.
    int RAZE_CheckSumm(const DeviceBytes& answer) override { return answer.empty() ? 0 : 1; }
    int RAZE_ClearMemory(std::uint16_t id, std::uint16_t limit, std::uint8_t size, std::uint8_t minor,
                         std::uint8_t major, std::uint8_t cmajor, std::uint8_t cminor) override
    {
        log.push_back("ClearMemory " + std::to_string(id) + " " + std::to_string(limit) + " " + std::to_string(size)
                      + " " + std::to_string(minor) + " " + std::to_string(major) + " " + std::to_string(cmajor) + " "
                      + std::to_string(cminor));
        // A positive count refuses that many clears; a negative value refuses every one.
        if (clearFailures != 0) {
            if (clearFailures > 0)
                --clearFailures;
            return 0;
        }
        // A successful clear resets memory to 0xFF and the stored data size to 0.
        std::fill(memory.begin(), memory.end(), 0xFF);
        info.DataSize = 0;
        return 1;
    }
    void RAZE_OutByte(std::uint8_t b) override { log.push_back("OutByte " + std::to_string(b)); }
    void RAZE_OutByteFF() override { log.push_back("OutByteFF"); }
    void RAZE_SetControlHandle(ScanCodeReceiver*) override {}
    void RAZE_HookKeyboard(std::uint8_t) override {}
    void RAZE_UnHookKeyboard() override { log.push_back("UnHookKeyboard"); }
    std::uint8_t RAZE_GetKeyboardState() override { return 0; }
    // The card use count is a fixed two-character answer.
    void RAZE_ReadCardUseCount(DeviceBytes& answer) override { answer = {'1', '2'}; }
    std::string LastProblem() const override { return problem; }

    // logged needs an exact entry; cleared matches any entry starting with "ClearMemory", whatever
    // its arguments.
    bool logged(const std::string& entry) const { return std::find(log.begin(), log.end(), entry) != log.end(); }
    bool cleared() const
    {
        return std::any_of(log.begin(), log.end(), [](const std::string& e) { return e.rfind("ClearMemory", 0) == 0; });
    }

    std::vector<std::uint8_t> memory;
    // The last data size written; RAZE_ReadDataSize hands it out.
    DeviceDataInfo info;
    std::vector<std::string> log;
    // Every send, accepted or refused, in order; `addresses` gets only the Tetra sends.
    std::vector<DeviceBytes> packets;
    std::vector<std::uint16_t> addresses;
    std::map<std::uint16_t, int> sendFailures;   // address -> sends refused before one is accepted
    std::map<std::uint16_t, int> readFailures;   // address -> reads that answer nothing
    // Reads per address, failed ones included.
    std::map<std::uint16_t, int> reads;
    int sizeWriteFailures = 0;
    int clearFailures = 0;                      // clear orders refused (-1: all)
    std::function<void()> onWriteSize;          // runs inside every data-size write
    std::function<void()> onPacket;             // runs inside every normal-mode block send
    std::function<void(std::uint16_t)> onRead;  // runs inside every block read, with its address
    // Size reads and information reads fail only while their counts are positive; a negative value
    // fails none.
    int sizeReadFailures = 0;
    int infoFailures = 0;
    bool present = true;
    std::string problem;                        // what LastProblem reports
    bool infoIntact = true;
    DeviceBytes infoAnswer = DeviceBytes(8, 0x11);
    TKeyboardConfiguration configuration;
    std::uint8_t mode = 0;
    bool open = false;

private:
    // An address without an entry or with 0 is accepted; a positive count refuses that many sends,
    // and a negative one never runs out.
    bool refuse(std::uint16_t address)
    {
        auto it = sendFailures.find(address);
        if (it == sendFailures.end() || it->second == 0)
            return false;
        if (it->second > 0)
            --it->second;
        return true;
    }
    // Logs name, limit, minor and major (not the id or the info), runs onWriteSize even for a
    // write that then fails, and stores `i` only on success.
    int writeSize(const char* name, std::uint16_t limit, std::uint8_t minor, std::uint8_t major, const DeviceDataInfo& i)
    {
        log.push_back(std::string(name) + " " + std::to_string(limit) + " " + std::to_string(minor) + " "
                      + std::to_string(major));
        if (onWriteSize)
            onWriteSize();
        if (sizeWriteFailures != 0) {
            if (sizeWriteFailures > 0)
                --sizeWriteFailures;
            return 0;
        }
        info = i;
        return 1;
    }

    // Set at construction; decides the address position in normal sends and the layout of read
    // answers.
    int mCheckType;
};

} // namespace vm::test
