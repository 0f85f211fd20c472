/*
 * Runs the built otpix-cli `updates` command against an HTTPS test server whose certificate
 * authority is handed over through OTPIX_UPDATE_CA, with a temporary folder standing in for
 * software.ini and the XDG data folder. The fixture points the program at these through
 * environment variables, which RunCli's child process inherits. Each test first serves a version
 * file and a zip, then runs the command and checks the exit status, the text or JSON output, and
 * what is left on disk under the Updates folder.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "tests/cli/posix/RunningCli.h"
#include "tests/webupdate/HttpsTestServer.h"
#include "tests/webupdate/TestZip.h"
#include "webupdate/Check.h"

// otpix-cli updates against an HTTPS server on this machine, trusted through OTPIX_UPDATE_CA.
namespace otpix::cli::testing {
namespace {

using Json = nlohmann::json;
using ::testing::HasSubstr;
using webupdate::fakes::HttpsTestServer;
using webupdate::fakes::Md5Of;
using webupdate::fakes::ZipBytes;

// The installer's contents; the tests compare the downloaded file and the MD5 digest against this
// text.
constexpr const char* kInstaller = "the AppImage of Otpix 1.0.0.2";

class UpdatesCommandTest : public ::testing::Test {
 public:
  // server_ is built from folder_, so folder_ must stay declared before server_: members are built
  // in declaration order.
  UpdatesCommandTest() : server_(folder_.File("")) {
    std::ofstream(folder_.File("software.ini")) << "[Kelvra_Reflash]\nVersion=V2.1.0.0\n";
    // The child process inherits these variables; the destructor removes them so no other test
    // sees this fixture's server or folders.
    setenv("KELVRA_SOFTWARE_INI", folder_.File("software.ini").c_str(), 1);
    setenv("XDG_DATA_HOME", folder_.File("data").c_str(), 1);
    setenv("OTPIX_UPDATE_BASE", server_.Base().c_str(), 1);
    setenv("OTPIX_UPDATE_CA", server_.AuthorityFile().c_str(), 1);
  }
  ~UpdatesCommandTest() override {
    for (const char* name :
         {"KELVRA_SOFTWARE_INI", "XDG_DATA_HOME", "OTPIX_UPDATE_BASE", "OTPIX_UPDATE_CA"}) {
      unsetenv(name);
    }
  }

  // The program's own update and a tool-firmware version that is installed already.
  void Offer(const std::string& digest) {
    server_.Serve(webupdate::kVersionFilePath,
                  {.body = "VSTART2~7~Kelvra_Reflash~Kelvra Reflash~V2.1.0.0~" +
                           server_.Url("/reflash.zip") + "~~~~Kelvra_Otpix~Kelvra Otpix~V1.0.0.2~" +
                           server_.Url("/otpix.zip") + "~~" + digest + "~VEND"});
    server_.Serve("/otpix.zip",
                  {.body = ZipBytes({{"Otpix/Kelvra_Otpix-1.0.0.2.AppImage", kInstaller}})});
  }

  // Where a download is expected to land: the data folder, then Kelvra/Otpix/Updates, the
  // program's regName, and the file name from the zip without its "Otpix/" folder.
  std::filesystem::path Installer() const {
    return std::filesystem::path(folder_.File("data")) / "Kelvra" / "Otpix" / "Updates" /
           "Kelvra_Otpix" / "Kelvra_Otpix-1.0.0.2.AppImage";
  }

  TempFolder folder_;
  HttpsTestServer server_;
};

// Listing alone must exit 0, report no messages and download nothing.
TEST_F(UpdatesCommandTest, JsonListsEveryProgramTheVersionFileNames) {
  Offer("");
  const CliOutcome outcome = RunCli({"--json", "updates"});
  EXPECT_EQ(outcome.status, 0) << outcome.err;
  const Json document = Json::parse(outcome.out);
  EXPECT_EQ(document["ok"], true);
  const Json expected = Json::parse(R"([
      {"regName": "Kelvra_Otpix", "appName": "Kelvra Otpix", "webVersion": "V1.0.0.2",
       "installedVersion": "V1.0.0.1", "action": "download"},
      {"regName": "Kelvra_Reflash", "appName": "Kelvra Reflash", "webVersion": "V2.1.0.0",
       "installedVersion": "V2.1.0.0", "action": "none"}])");
  EXPECT_EQ(document["updates"], expected);
  EXPECT_EQ(document["messages"], Json::array());
  EXPECT_FALSE(std::filesystem::exists(Installer()));
}

// The text line gives regName, appName, web version, installed version, the action "install" and
// the installer's canonical path.
TEST_F(UpdatesCommandTest, DownloadVerifiesTheInstallerAndSaysWhereItIsWithoutStartingIt) {
  Offer(Md5Of(kInstaller));
  const CliOutcome outcome = RunCli({"updates", "--download", "Kelvra_Otpix"});
  EXPECT_EQ(outcome.status, 0) << outcome.err;
  EXPECT_THAT(outcome.out, HasSubstr("Kelvra_Otpix  Kelvra Otpix  V1.0.0.2  V1.0.0.1  install  " +
                                     std::filesystem::canonical(Installer()).string() + "\n"));
  EXPECT_EQ(ReadFile(Installer().string()), kInstaller);
  // The downloaded installer must not be executable by its owner; the command only says where the
  // file is.
  EXPECT_EQ(std::filesystem::status(Installer()).permissions() & std::filesystem::perms::owner_exec,
            std::filesystem::perms::none);

  // A second run finds it downloaded and verifies it again.
  const CliOutcome again = RunCli({"--json", "updates", "--all"});
  EXPECT_EQ(again.status, 0) << again.err;
  EXPECT_EQ(Json::parse(again.out)["updates"][0]["installer"],
            std::filesystem::canonical(Installer()).string());
}

// The served zip is fine, but the digest is of other text, so the MD5 check fails. The run exits
// 1, the action stays "download", and no file is left behind.
TEST_F(UpdatesCommandTest, ABadDigestFailsTheDownloadAndKeepsNothing) {
  Offer(Md5Of("another installer"));
  const CliOutcome outcome = RunCli({"--json", "updates", "--all"});
  EXPECT_EQ(outcome.status, 1);
  const Json document = Json::parse(outcome.out);
  EXPECT_EQ(document["ok"], false);
  EXPECT_EQ(document["updates"][0]["action"], "download");
  EXPECT_TRUE(document["messages"].back()["text"] ==
              "\"Kelvra_Otpix-1.0.0.2.AppImage\" MD5 Checksum failed!");
  EXPECT_FALSE(std::filesystem::exists(Installer()));
}

TEST_F(UpdatesCommandTest, ADamagedOrMissingEarlierInstallerIsDownloadedAgain) {
  Offer(Md5Of(kInstaller));
  ASSERT_EQ(RunCli({"updates", "--download", "Kelvra_Otpix"}).status, 0);
  // The damaged case runs first. The deleted case then removes the file the first re-download
  // restored, so each case starts from a good download.
  for (const bool deleted : {false, true}) {
    SCOPED_TRACE(deleted ? "Deleted" : "Damaged");
    if (deleted) {
      std::filesystem::remove(Installer());
    } else {
      std::ofstream(Installer(), std::ios::trunc) << "damaged";
    }
    const CliOutcome again = RunCli({"updates", "--download", "Kelvra_Otpix"});
    EXPECT_EQ(again.status, 0) << again.out << again.err;
    EXPECT_EQ(ReadFile(Installer().string()), kInstaller);
  }
}

// The name holds non-ASCII bytes; the file must be saved beside the other installers with those
// bytes unchanged.
TEST_F(UpdatesCommandTest, AnInstallerNamedOutsideAsciiIsTakenAsTheWindowTakesIt) {
  const std::string name = "Kelvra_Otpix-1.0.0.2-\xC3\xBC.AppImage";
  Offer("");
  server_.Serve("/otpix.zip", {.body = ZipBytes({{"Otpix/" + name, kInstaller}})});
  const CliOutcome outcome = RunCli({"--json", "updates", "--download", "Kelvra_Otpix"});
  EXPECT_EQ(outcome.status, 0) << outcome.out;
  EXPECT_EQ(ReadFile((Installer().parent_path() / name).string()), kInstaller);
}

TEST_F(UpdatesCommandTest, WhatAnInterruptedDownloadLeftIsRemovedByTheNextRun) {
  // A ".download-" folder holding a partial zip stands for an interrupted earlier run. A plain
  // listing run must remove it but keep the program's Updates folder.
  const std::filesystem::path left = Installer().parent_path() / ".download-x1Y2z3";
  std::filesystem::create_directories(left);
  std::ofstream(left / "TempFile.zip") << "the first half of an archive";
  Offer("");
  EXPECT_EQ(RunCli({"updates"}).status, 0);
  EXPECT_FALSE(std::filesystem::exists(left));
  EXPECT_TRUE(std::filesystem::exists(Installer().parent_path()));
}

TEST_F(UpdatesCommandTest, ServerTextsReachTheTerminalWithTheirControlCharactersShown) {
  // The app name holds escape and bell bytes that reach the terminal output.
  const std::string name = "Kelvra \x1b]0;owned\a\x1b[2JOtpix";
  server_.Serve(webupdate::kVersionFilePath,
                {.body = "VSTART1~7~Kelvra_Otpix~" + name + "~V1.0.0.2~" +
                         server_.Url("/otpix.zip") + "~~~VEND"});
  // The zip's only entry is a symbolic link, which the download refuses, so the run exits 1.
  server_.Serve("/otpix.zip", {.body = ZipBytes({{"\x1b[2J.AppImage", "/etc/passwd",
                                                  webupdate::fakes::ZipItem::Kind::kLink}})});
  const CliOutcome text = RunCli({"updates", "--download", "Kelvra_Otpix"});
  EXPECT_EQ(text.status, 1);
  // No escape or bell byte may reach standard output; they are printed as \x1B and \x07 instead.
  EXPECT_EQ(text.out.find_first_of("\x1b\a"), std::string::npos) << text.out;
  EXPECT_THAT(text.out,
              HasSubstr("Kelvra_Otpix  Kelvra \\x1B]0;owned\\x07\\x1B[2JOtpix  V1.0.0.2"));
  EXPECT_THAT(text.out, HasSubstr("\"\\x1B[2J.AppImage\" is a link"));

  const CliOutcome json = RunCli({"--json", "updates"});
  // JSON carries the name unchanged, because the JSON encoding itself escapes the control
  // characters.
  EXPECT_EQ(Json::parse(json.out)["updates"][0]["appName"], name);
}

TEST_F(UpdatesCommandTest, AnInterruptCancelsTheDownloadAndLeavesNoPartialFolder) {
  Offer("");
  // The server sends 1000 of the 100000 bytes and then stalls, so the download stays in progress
  // until the signal arrives.
  server_.Serve("/otpix.zip", {.body = std::string(100000, 'x'),
                               .ending = webupdate::fakes::TestReply::Ending::kStall,
                               .sentBytes = 1000});
  RunningCli cli({"updates", "--download", "Kelvra_Otpix"});
  // Waiting for the request makes sure SIGINT lands during the download and not before it starts.
  server_.WaitForRequest("/otpix.zip");
  cli.Signal(SIGINT);
  const CliOutcome outcome = cli.Finish();
  // An interrupted run must exit with 130, after saying on standard error what it was waiting for.
  EXPECT_EQ(outcome.status, 130) << outcome.err;
  EXPECT_THAT(outcome.err, HasSubstr("waiting for the download of"));
  const std::filesystem::path folder = Installer().parent_path();
  // directory_iterator throws if the folder is missing, so the folder must still exist; any entry
  // in it fails the test.
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    ADD_FAILURE() << "left behind: " << entry.path();
  }
}

TEST_F(UpdatesCommandTest, UnknownNamesAndPlainHttpAreRefused) {
  Offer("");
  // An unknown regName is a usage error, status 2.
  EXPECT_EQ(RunCli({"updates", "--download", "Kelvra_Nothing"}).status, 2);
  // Dropping the five characters of "https" turns the server base into an http: address; the
  // destructor later unsets the variable.
  setenv("OTPIX_UPDATE_BASE", ("http" + server_.Base().substr(5)).c_str(), 1);
  const CliOutcome outcome = RunCli({"updates"});
  EXPECT_EQ(outcome.status, 1);
  EXPECT_THAT(outcome.out, HasSubstr("is not an https: address"));
}

}  // namespace
}  // namespace otpix::cli::testing
