/*
 * Writes values under a per-process key in HKEY_CURRENT_USER\Software, then reads them back
 * through a WindowsEnvironment set to the current-user hive, where the key shows up as a settings
 * section of the same name. String values come through as UTF-8, a DWORD value is left out, and
 * the section name keeps its letter case. The fixture creates the key in its constructor and
 * deletes the whole tree in its destructor, so each test starts from an empty key. A last test
 * checks the data folder and executable path that the default environment reports.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "platform/windows/WindowsEnvironment.h"

namespace otpix::platform::windows {
namespace {

// A program key of the test's own under HKEY_CURRENT_USER\Software, removed afterwards.
class RegistrySettingsTest : public testing::Test {
 protected:
  // The process ID in the name keeps test processes running side by side from sharing one key.
  RegistrySettingsTest()
      : name_(L"Otpix_Test_" + std::to_wstring(::GetCurrentProcessId())),
        path_(L"Software\\" + name_) {
    ::RegCreateKeyExW(HKEY_CURRENT_USER, path_.c_str(), 0, nullptr, 0, KEY_WRITE, nullptr, &key_,
                      nullptr);
  }
  ~RegistrySettingsTest() override {
    ::RegCloseKey(key_);
    ::RegDeleteTreeW(HKEY_CURRENT_USER, path_.c_str());
  }

  // A failing ASSERT inside this helper returns from the helper only, but it still marks the test
  // as failed.
  void Set(const wchar_t* value, DWORD type, const void* data, std::size_t bytes) {
    ASSERT_EQ(::RegSetValueExW(key_, value, 0, type, static_cast<const BYTE*>(data),
                               static_cast<DWORD>(bytes)),
              ERROR_SUCCESS);
  }
  void SetText(const wchar_t* value, const std::wstring& text) {
    // A REG_SZ size counts the terminating null as well: "ab" takes (2 + 1) * 2 = 6 bytes.
    Set(value, REG_SZ, text.c_str(), (text.size() + 1) * sizeof(wchar_t));
  }

  // The narrow form of name_, which is the section name the settings are expected to carry.
  std::string Section() const { return "Otpix_Test_" + std::to_string(::GetCurrentProcessId()); }

  std::wstring name_;
  std::wstring path_;
  HKEY key_ = nullptr;
};

TEST_F(RegistrySettingsTest, ProgramKeyBecomesASectionOfItsStringValues) {
  SetText(L"Install_Dir", L"C:\\Program Files\\Kelvra Reflash");
  SetText(L"Version", L"V1.2.3.4 beta");
  const DWORD number = 7;
  // A DWORD value, which the last check expects to be missing from the section.
  Set(L"Count", REG_DWORD, &number, sizeof number);
  // Stored without its null character: the text is still read whole, and no further.
  const std::wstring unterminated = L"J\u00f6rg";
  // size() leaves out the null, so four characters are stored as eight bytes with no terminator.
  Set(L"Owner", REG_SZ, unterminated.data(), unterminated.size() * sizeof(wchar_t));

  const base::Result<base::IniFile> settings =
      WindowsEnvironment(RegistryHive::CurrentUser).MachineSettings();
  ASSERT_TRUE(settings.Ok()) << settings.Reason();
  EXPECT_TRUE(settings->HasSectionExactly(Section()));
  EXPECT_EQ(settings->Value(Section(), "Install_Dir"), "C:\\Program Files\\Kelvra Reflash");
  EXPECT_EQ(settings->Value(Section(), "Version"), "V1.2.3.4 beta");
  // ö comes through as its two UTF-8 bytes C3 B6.
  EXPECT_EQ(settings->Value(Section(), "Owner"), "J\xc3\xb6rg");
  EXPECT_EQ(settings->Value(Section(), "Count"), std::nullopt);
}

TEST_F(RegistrySettingsTest, KeyNameIsKeptWithItsLetterCase) {
  SetText(L"Version", L"V1.0.0.0");
  const auto settings = WindowsEnvironment(RegistryHive::CurrentUser).MachineSettings();
  ASSERT_TRUE(settings.Ok());
  std::string lower = Section();
  // The cast to unsigned char keeps tolower defined for bytes above 127.
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  // HasSectionExactly compares with letter case, so the lowercased name must not match.
  EXPECT_FALSE(settings->HasSectionExactly(lower));
  EXPECT_TRUE(settings->HasSectionExactly(Section()));
}

TEST(WindowsEnvironmentTest, SettingsLiveInTheLocalApplicationDataFolder) {
  const WindowsEnvironment environment;
  // The environment built with no arguments is the one used here.
  EXPECT_TRUE(environment.DataFolder().is_absolute());
  EXPECT_TRUE(std::filesystem::is_directory(environment.DataFolder()));
  EXPECT_EQ(environment.ExecutablePath().extension(), ".exe");
  EXPECT_TRUE(std::filesystem::is_regular_file(environment.ExecutablePath()));
}

}  // namespace
}  // namespace otpix::platform::windows
