#include "platform/windows/Win32HidSystem.h"

// clang-format off
#include <windows.h>
#include <setupapi.h>
// MinGW's hid.dll headers leave out the C linkage of its functions.
extern "C" {
#include <hidsdi.h>
#include <hidpi.h>
}
// clang-format on

#include <algorithm>
#include <array>

#include "platform/windows/WideBuffer.h"

namespace otpix::platform::windows {
namespace {

// A USB string descriptor holds at most 126 UTF-16 units; one more for the terminating null.
using DeviceString = std::array<wchar_t, 127>;

struct HandleCloser {
  void operator()(HANDLE handle) const { ::CloseHandle(handle); }
};
using UniqueHandle = std::unique_ptr<void, HandleCloser>;

UniqueHandle OpenDevice(const std::wstring& path, DWORD access, DWORD flags) {
  HANDLE handle = ::CreateFileW(path.c_str(), access, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                OPEN_EXISTING, flags, nullptr);
  return UniqueHandle(handle == INVALID_HANDLE_VALUE ? nullptr : handle);
}

struct DeviceListCloser {
  void operator()(HDEVINFO list) const { ::SetupDiDestroyDeviceInfoList(list); }
};
using DeviceList = std::unique_ptr<void, DeviceListCloser>;

// The path of one device interface of the list; empty when the system does not give it.
std::wstring InterfacePath(HDEVINFO list, SP_DEVICE_INTERFACE_DATA& entry) {
  DWORD required = 0;
  ::SetupDiGetDeviceInterfaceDetailW(list, &entry, nullptr, 0, &required, nullptr);
  if (required < sizeof(SP_DEVICE_INTERFACE_DETAIL_DATA_W)) return {};
  // Words, so that the detail structure at its start is aligned.
  std::vector<DWORD> storage((required + sizeof(DWORD) - 1) / sizeof(DWORD));
  auto* detail = reinterpret_cast<SP_DEVICE_INTERFACE_DETAIL_DATA_W*>(storage.data());
  detail->cbSize = sizeof(SP_DEVICE_INTERFACE_DETAIL_DATA_W);
  if (!::SetupDiGetDeviceInterfaceDetailW(list, &entry, detail, required, nullptr, nullptr)) {
    return {};
  }
  return detail->DevicePath;
}

// A device string (product, serial number) through one of hid.dll's getters; empty without.
template <typename Getter>
std::string ReadDeviceString(HANDLE device, Getter getter) {
  DeviceString text{};
  if (!getter(device, text.data(), static_cast<ULONG>(text.size() * sizeof(wchar_t)))) return {};
  return Utf8FromWideBuffer(text);
}

// The device's capabilities; false when it does not describe its reports.
bool ReadCapabilities(HANDLE device, HIDP_CAPS& caps) {
  PHIDP_PREPARSED_DATA preparsed = nullptr;
  if (!::HidD_GetPreparsedData(device, &preparsed)) return false;
  const bool read = ::HidP_GetCaps(preparsed, &caps) == HIDP_STATUS_SUCCESS;
  ::HidD_FreePreparsedData(preparsed);
  return read;
}

// One HID device opened for overlapped I/O, with the event its operations signal.
class Win32HidFile final : public HidFile {
 public:
  Win32HidFile(UniqueHandle device, UniqueHandle event)
      : device_(std::move(device)), event_(std::move(event)) {}

  bool BeginRead(std::span<std::uint8_t> report) override {
    Prepare();
    return Started(
        ::ReadFile(device_.get(), report.data(), Length(report.size()), nullptr, &overlapped_));
  }

  bool BeginWrite(std::span<const std::uint8_t> report) override {
    Prepare();
    return Started(
        ::WriteFile(device_.get(), report.data(), Length(report.size()), nullptr, &overlapped_));
  }

  bool WaitFor(std::chrono::milliseconds wait) override {
    const auto bounded = std::clamp<std::chrono::milliseconds::rep>(wait.count(), 0, INFINITE - 1);
    return ::WaitForSingleObject(event_.get(), static_cast<DWORD>(bounded)) == WAIT_OBJECT_0;
  }

  void Cancel() override { ::CancelIoEx(device_.get(), &overlapped_); }

  IoOutcome Finish() override {
    DWORD transferred = 0;
    if (::GetOverlappedResult(device_.get(), &overlapped_, &transferred, TRUE)) {
      return {IoOutcome::Kind::Transferred, transferred};
    }
    if (::GetLastError() == ERROR_OPERATION_ABORTED) return {IoOutcome::Kind::Cancelled, 0};
    return {IoOutcome::Kind::Failed, 0};
  }

  bool FlushQueue() override { return ::HidD_FlushQueue(device_.get()) != FALSE; }

 private:
  static DWORD Length(std::size_t size) { return static_cast<DWORD>(size); }

  void Prepare() {
    overlapped_ = {};
    overlapped_.hEvent = event_.get();
    ::ResetEvent(event_.get());
  }

  // Whether an operation is under way or already done: both signal the event.
  static bool Started(BOOL done) { return done || ::GetLastError() == ERROR_IO_PENDING; }

  UniqueHandle device_;
  UniqueHandle event_;
  OVERLAPPED overlapped_{};
};

}  // namespace

std::vector<std::wstring> Win32HidSystem::InterfacePaths() {
  GUID hidClass{};
  ::HidD_GetHidGuid(&hidClass);
  HDEVINFO raw =
      ::SetupDiGetClassDevsW(&hidClass, nullptr, nullptr, DIGCF_PRESENT | DIGCF_DEVICEINTERFACE);
  if (raw == INVALID_HANDLE_VALUE) return {};
  const DeviceList list(raw);
  std::vector<std::wstring> paths;
  SP_DEVICE_INTERFACE_DATA entry{};
  entry.cbSize = sizeof entry;
  for (DWORD index = 0; ::SetupDiEnumDeviceInterfaces(raw, nullptr, &hidClass, index, &entry);
       ++index) {
    if (std::wstring path = InterfacePath(raw, entry); !path.empty()) {
      paths.push_back(std::move(path));
    }
  }
  return paths;
}

std::optional<HidFacts> Win32HidSystem::Query(const std::wstring& path) {
  // No access asked: the attributes and strings are there even for a device in use elsewhere.
  const UniqueHandle device = OpenDevice(path, 0, 0);
  HIDD_ATTRIBUTES attributes{};
  attributes.Size = sizeof attributes;
  HIDP_CAPS caps{};
  if (!device || !::HidD_GetAttributes(device.get(), &attributes) ||
      !ReadCapabilities(device.get(), caps)) {
    return std::nullopt;
  }
  return HidFacts{attributes.VendorID,
                  attributes.ProductID,
                  ReadDeviceString(device.get(), ::HidD_GetProductString),
                  ReadDeviceString(device.get(), ::HidD_GetSerialNumberString),
                  caps.InputReportByteLength,
                  caps.OutputReportByteLength};
}

std::unique_ptr<HidFile> Win32HidSystem::Open(const std::wstring& path) {
  UniqueHandle device = OpenDevice(path, GENERIC_READ | GENERIC_WRITE, FILE_FLAG_OVERLAPPED);
  // Reset by hand before each operation: the waits must not consume the signal Finish relies on.
  UniqueHandle event(::CreateEventW(nullptr, TRUE, FALSE, nullptr));
  if (!device || !event) return nullptr;
  return std::make_unique<Win32HidFile>(std::move(device), std::move(event));
}

}  // namespace otpix::platform::windows
