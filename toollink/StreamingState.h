#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "toollink/HidController.h"
#include "toollink/KvrByteArray.h"

// What the tool list knows about tools that stream: which devices stream, their packet counters,
// the long-streaming set-up and the reassembly buffer. The stream operations of the tool command
// component fill it; the list's data handler and device change read and clean it.
namespace otpix::toollink {

struct TStreamingDevices {
  static constexpr int Slots = 16;
  int NumberOfDevices = 0;
  std::array<HidDevicePtr, Slots> Device{};
  std::array<unsigned, Slots> DeviceID{};

  // Slot accessors ignore indices outside the slots; reading one gives no device.
  [[nodiscard]] HidDevicePtr DeviceAt(int slot) const;
  void SetDevice(int slot, HidDevicePtr device, std::optional<unsigned> toolId);
  [[nodiscard]] bool Holds(const HidDevice* device) const;
  // Empties the first slot holding the device; false when none does.
  bool EmptyFirstSlotOf(const HidDevice* device);
  // The first empty slot, or -1 when all are taken.
  [[nodiscard]] int FirstFreeSlot() const;
};

struct TStreamingCounterEntry {
  unsigned DevID = 0;
  unsigned Counter = 0;  // the next expected packet counter, 0 to 255
};

// Tool IDs of the streaming tools with their expected packet counters, in start order.
struct TStreamingCounter {
  std::vector<TStreamingCounterEntry> Entries;

  // Position of the tool ID, or -1.
  [[nodiscard]] int IndexOf(unsigned devId) const;
  void Add(unsigned devId);
  // Deletes the tool ID and its counter; false when it was not there.
  bool Remove(unsigned devId);
};

struct TStreamingPacket {
  TKvrByteArray Packet{};
  unsigned PacketSize = 0;
  int PacketPos = 0;
  bool InProgress = false;
  bool FireEvent = false;
};

struct TStreamingState {
  bool IsStreaming = false;
  bool JustStopped = false;
  bool JustFixed = false;
  bool DoLongStream = false;
  std::uint16_t LongStreamingLength = 0;
  int LongStreamingPackets = 0;
  int LongStreamingSetupPackets = 0;
  unsigned LongStreamingSetupLength = 0;
  int TempPacketNum = 0;
  TStreamingDevices Devices;
  TStreamingCounter Counter;
  TStreamingPacket Packet;

  // Drops a packet being reassembled, so the next stream starts clean.
  void ResetReassembly();
};

}  // namespace otpix::toollink
