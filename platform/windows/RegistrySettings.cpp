/*
 * Builds settings from the registry: the hive's Software key is opened for reading, its subkeys
 * are listed, and each subkey that opens contributes its REG_SZ values as a section named after
 * it. Buffer sizes for names and data are asked once per key from RegQueryInfoKeyW and reused for
 * every index. Entries that fail to enumerate or are not strings are skipped, and a subkey that
 * cannot be opened is left out without failing the whole read.
 */
#include "platform/windows/RegistrySettings.h"

#include <windows.h>

#include <memory>
#include <system_error>
#include <vector>

#include "base/windows/Utf16.h"
#include "platform/windows/WideBuffer.h"

namespace otpix::platform::windows {
namespace {

struct KeyCloser {
  void operator()(HKEY key) const { ::RegCloseKey(key); }
};
using Key = std::unique_ptr<std::remove_pointer_t<HKEY>, KeyCloser>;

HKEY RootOf(RegistryHive hive) {
  return hive == RegistryHive::LocalMachine ? HKEY_LOCAL_MACHINE : HKEY_CURRENT_USER;
}

// The key opened for reading only; none when that is refused or it is not there.
Key OpenForReading(HKEY parent, const std::wstring& name) {
  HKEY key = nullptr;
  if (::RegOpenKeyExW(parent, name.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) return nullptr;
  return Key(key);
}

struct KeySizes {
  DWORD subkeys = 0;
  DWORD longestSubkeyName = 0;
  DWORD values = 0;
  DWORD longestValueName = 0;
  DWORD longestValueData = 0;
};

KeySizes SizesOf(HKEY key) {
  KeySizes sizes;
  if (::RegQueryInfoKeyW(key, nullptr, nullptr, nullptr, &sizes.subkeys, &sizes.longestSubkeyName,
                         nullptr, &sizes.values, &sizes.longestValueName, &sizes.longestValueData,
                         nullptr, nullptr) != ERROR_SUCCESS) {
    // On failure every count is zero, so the enumerations that use these sizes run no rounds and
    // add nothing.
    return {};
  }
  return sizes;
}

std::vector<std::wstring> SubkeyNames(HKEY key) {
  const KeySizes sizes = SizesOf(key);
  std::vector<std::wstring> names;
  // The reported longest name excludes its terminating null, hence one more unit for the null
  // RegEnumKeyExW writes.
  std::wstring name(sizes.longestSubkeyName + 1, L'\0');
  // A failed enumeration only skips that index; the loop goes on to the next.
  for (DWORD index = 0; index < sizes.subkeys; ++index) {
    DWORD length = static_cast<DWORD>(name.size());
    if (::RegEnumKeyExW(key, index, name.data(), &length, nullptr, nullptr, nullptr, nullptr) ==
        ERROR_SUCCESS) {
      names.emplace_back(name.data(), length);
    }
  }
  return names;
}

// Every string value of the key, as a section of the settings.
void AddStringValues(HKEY key, const std::string& section, base::IniFile& settings) {
  const KeySizes sizes = SizesOf(key);
  std::wstring name(sizes.longestValueName + 1, L'\0');
  // Whole UTF-16 units of the longest data plus one: 11 bytes gives 5 + 1 = 6 units, 12 bytes.
  std::vector<wchar_t> data(sizes.longestValueData / sizeof(wchar_t) + 1);
  for (DWORD index = 0; index < sizes.values; ++index) {
    DWORD nameLength = static_cast<DWORD>(name.size());
    DWORD type = 0;
    // Reset each round, since RegEnumValueW overwrites these with the lengths it actually wrote.
    DWORD dataBytes = static_cast<DWORD>(data.size() * sizeof(wchar_t));
    if (::RegEnumValueW(key, index, name.data(), &nameLength, nullptr, &type,
                        reinterpret_cast<BYTE*>(data.data()), &dataBytes) != ERROR_SUCCESS ||
        type != REG_SZ) {
      continue;
    }
    // The stored text need not end in a null character; what follows the first one is no text.
    const std::span<const wchar_t> text(data.data(), dataBytes / sizeof(wchar_t));
    settings.SetValue(section, base::Utf8FromWide(std::wstring_view(name.data(), nameLength)),
                      Utf8FromWideBuffer(text));
  }
}

}  // namespace

base::Result<base::IniFile> ReadRegisteredPrograms(RegistryHive hive) {
  const Key software = OpenForReading(RootOf(hive), L"Software");
  if (!software) return base::Failure{"the registry key Software cannot be read"};
  base::IniFile settings;
  // Subkey names become section names unchanged apart from the conversion to UTF-8.
  for (const std::wstring& name : SubkeyNames(software.get())) {
    if (const Key program = OpenForReading(software.get(), name)) {
      AddStringValues(program.get(), base::Utf8FromWide(name), settings);
    }
  }
  return settings;
}

}  // namespace otpix::platform::windows
