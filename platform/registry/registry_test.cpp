/*
 * Exercises the registry calls through key handles and checks both their result codes and the text
 * file behind them. The tests write through the API, call ReloadStore to drop what is in memory,
 * and read again, so that a passing check proves the file carried the data. The store is one
 * object shared by the whole process, which is why the fixture resets it around each test.
 */
#include "platform/registry/registry_api.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "platform/diag/diag_capture.h"
#include "platform/files/files_fixture.h"
#include "platform/registry/registry_store.h"
#include "platform/text/gbk.h"

namespace platform::registry {
namespace {

class RegistryTest : public files::testing::BaseDirTest {
 protected:
  void SetUp() override {
    BaseDirTest::SetUp();
    // The empty path selects registry.txt in the base directory. The call also leaves memory mode
    // and forgets keys loaded by an earlier test.
    SetStorePath("");
  }
  void TearDown() override { ReloadStore(); }

  // A failed query comes back as a text rather than a failure, so the caller's comparison shows
  // it. The strlen check suits only strings without an inner zero.
  std::string QueryString(HKEY key, const char* name) {
    char buf[260];
    DWORD size = sizeof buf;
    DWORD type = 0;
    if (RegQueryValueExA(key, name, nullptr, &type, reinterpret_cast<BYTE*>(buf), &size) !=
        ERROR_SUCCESS) {
      return "<missing>";
    }
    EXPECT_EQ(type, REG_SZ);
    EXPECT_EQ(size, std::strlen(buf) + 1);  // stored with its terminator
    return buf;
  }
};

// The record-file association as the game client registers it.
void RegisterAssociation(const std::string& base) {
  // A failing ASSERT leaves this helper only; the test that called it goes on.
  HKEY ext = nullptr;
  HKEY cls = nullptr;
  HKEY sub = nullptr;
  ASSERT_EQ(RegCreateKeyA(HKEY_CLASSES_ROOT, ".mxq", &ext), ERROR_SUCCESS);
  // 15 is the 14 characters of the name and the terminator. The calls below pass 0 and must store
  // their text just as fully.
  ASSERT_EQ(RegSetValueA(ext, nullptr, REG_SZ, "mxq_MorrowGame", 15), ERROR_SUCCESS);
  ASSERT_EQ(RegCreateKeyA(HKEY_CLASSES_ROOT, "mxq_MorrowGame", &cls), ERROR_SUCCESS);
  std::string title = GBK_TEXT("Morrow（中国象棋）打谱文件");
  ASSERT_EQ(RegSetValueA(cls, nullptr, REG_SZ, title.c_str(), 0), ERROR_SUCCESS);
  std::string icon = base + "Dravo.exe,1";
  ASSERT_EQ(RegSetValueA(cls, "DefaultIcon", REG_SZ, icon.c_str(), 0), ERROR_SUCCESS);
  // Creates three levels in one call.
  ASSERT_EQ(RegCreateKeyA(cls, "Shell\\Open\\Command", &sub), ERROR_SUCCESS);
  std::string command = "\"" + base + "Dravo.exe\" %1";
  // Here the size does count, so the terminator has to be included.
  ASSERT_EQ(RegSetValueExA(sub, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(command.c_str()),
                           static_cast<DWORD>(command.size() + 1)),
            ERROR_SUCCESS);
  for (HKEY k : {ext, cls, sub}) EXPECT_EQ(RegCloseKey(k), ERROR_SUCCESS);
}

TEST_F(RegistryTest, ValuesSurviveAReopenOfTheStore) {
  std::string base = Win() + "\\";
  HKEY probe = nullptr;
  EXPECT_EQ(RegOpenKeyA(HKEY_CLASSES_ROOT, ".mxq", &probe), ERROR_FILE_NOT_FOUND);
  RegisterAssociation(base);

  HKEY tolvic = nullptr;
  DWORD disposition = 0;
  ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, "Software\\Tolvic\\Dravo", 0, nullptr, 0, KEY_WRITE,
                            nullptr, &tolvic, &disposition),
            ERROR_SUCCESS);
  EXPECT_EQ(disposition, REG_CREATED_NEW_KEY);
  DWORD one = 1;
  // Four different bytes with the top bit set, so a swapped byte order or a sign extension would
  // show.
  DWORD two = 0xA0B0C0D0;
  // A zero, a byte above 0x7F and a line feed: written as 00,01,ff,0a, none of them can cut the
  // value short or split its line.
  const BYTE blob[] = {0, 1, 0xFF, '\n'};
  // Quotes, backslash, brackets, '=' and line ends all mean something in the file format, so this
  // fails if escaping misses one.
  std::string tricky = std::string("a\\b \"q\" ;[x]=\r\n") + GBK_TEXT("红方");
  RegSetValueExA(tolvic, "EnableSound", 0, REG_DWORD, reinterpret_cast<BYTE*>(&one), 4);
  RegSetValueExA(tolvic, "SaveOption", 0, REG_DWORD, reinterpret_cast<BYTE*>(&two), 4);
  RegSetValueExA(tolvic, "Blob", 0, REG_BINARY, blob, sizeof blob);
  RegSetValueExA(tolvic, "Text", 0, REG_SZ, reinterpret_cast<const BYTE*>(tricky.c_str()),
                 static_cast<DWORD>(tricky.size() + 1));
  // Two bytes and no terminator: the file gets hex(1):61,62, and the query further down must
  // return exactly these two bytes.
  RegSetValueExA(tolvic, "NoTerminator", 0, REG_SZ, reinterpret_cast<const BYTE*>("ab"), 2);
  RegCloseKey(tolvic);

  ReloadStore();  // everything below comes from the file

  // Created as ".mxq"; the other letter case must find the same key.
  ASSERT_EQ(RegOpenKeyA(HKEY_CLASSES_ROOT, ".MXQ", &probe), ERROR_SUCCESS);
  EXPECT_EQ(QueryString(probe, nullptr), "mxq_MorrowGame");
  RegCloseKey(probe);
  ASSERT_EQ(
      RegOpenKeyExA(HKEY_CLASSES_ROOT, "mxq_morrowgame\\shell\\open\\command", 0, KEY_READ, &probe),
      ERROR_SUCCESS);
  // An empty name reaches the default value just as the null name does above.
  EXPECT_EQ(QueryString(probe, ""), "\"" + base + "Dravo.exe\" %1");
  RegCloseKey(probe);
  char text[260];
  LONG size = sizeof text;
  ASSERT_EQ(RegQueryValueA(HKEY_CLASSES_ROOT, "mxq_MorrowGame", text, &size), ERROR_SUCCESS);
  EXPECT_EQ(std::string(text), GBK_TEXT("Morrow（中国象棋）打谱文件"));
  size = sizeof text;
  ASSERT_EQ(RegQueryValueA(HKEY_CLASSES_ROOT, "mxq_MorrowGame\\DefaultIcon", text, &size),
            ERROR_SUCCESS);
  EXPECT_EQ(std::string(text), base + "Dravo.exe,1");

  ASSERT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, "SOFTWARE\\tolvic\\DRAVO", 0, KEY_READ, &tolvic),
            ERROR_SUCCESS);
  DWORD type = 0;
  DWORD value = 0;
  DWORD cb = sizeof value;
  ASSERT_EQ(
      RegQueryValueExA(tolvic, "enablesound", nullptr, &type, reinterpret_cast<BYTE*>(&value), &cb),
      ERROR_SUCCESS);
  EXPECT_EQ(type, REG_DWORD);
  EXPECT_EQ(value, 1u);
  // The size goes in as the room available and comes out as the bytes stored, so it is set again
  // before each query.
  cb = sizeof value;
  RegQueryValueExA(tolvic, "SaveOption", nullptr, &type, reinterpret_cast<BYTE*>(&value), &cb);
  EXPECT_EQ(value, 0xA0B0C0D0u);
  BYTE got[8];
  cb = sizeof got;
  ASSERT_EQ(RegQueryValueExA(tolvic, "Blob", nullptr, &type, got, &cb), ERROR_SUCCESS);
  EXPECT_EQ(type, REG_BINARY);
  EXPECT_EQ(std::vector<BYTE>(got, got + cb), std::vector<BYTE>(blob, blob + sizeof blob));
  EXPECT_EQ(QueryString(tolvic, "Text"), tricky);
  cb = sizeof got;
  ASSERT_EQ(RegQueryValueExA(tolvic, "NoTerminator", nullptr, &type, got, &cb), ERROR_SUCCESS);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(got), cb), "ab");

  // Creating an existing key opens it.
  HKEY again = nullptr;
  ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, "Software\\Tolvic\\Dravo", 0, nullptr, 0, KEY_WRITE,
                            nullptr, &again, &disposition),
            ERROR_SUCCESS);
  // The same path as before, so nothing is created and the disposition changes from 1 to 2.
  EXPECT_EQ(disposition, REG_OPENED_EXISTING_KEY);
  EXPECT_EQ(RegDeleteValueA(again, "EnableSound"), ERROR_SUCCESS);
  // The second delete finds nothing left to remove.
  EXPECT_EQ(RegDeleteValueA(again, "EnableSound"), ERROR_FILE_NOT_FOUND);
  RegCloseKey(again);
  ReloadStore();
  cb = sizeof value;
  // This handle was opened before the reload and must still work: the answer is a missing value,
  // not an invalid handle. It also shows that the delete reached the file.
  EXPECT_EQ(RegQueryValueExA(tolvic, "EnableSound", nullptr, nullptr,
                             reinterpret_cast<BYTE*>(&value), &cb),
            ERROR_FILE_NOT_FOUND);
  RegCloseKey(tolvic);
}

TEST_F(RegistryTest, QueriesReportSizesAndBadHandles) {
  HKEY key = nullptr;
  ASSERT_EQ(RegCreateKeyA(HKEY_CURRENT_USER, "Software\\Dravo", &key), ERROR_SUCCESS);
  // Six letters and the terminator make the 7 bytes that the size queries below expect.
  RegSetValueExA(key, "Name", 0, REG_SZ, reinterpret_cast<const BYTE*>("abcdef"), 7);
  DWORD cb = 0;
  EXPECT_EQ(RegQueryValueExA(key, "Name", nullptr, nullptr, nullptr, &cb), ERROR_SUCCESS);
  EXPECT_EQ(cb, 7u);
  char small[4] = "xyz";
  // Room for 4 bytes against 7 stored: the call reports 7 and must not write a part of the text
  // into the buffer.
  cb = sizeof small;
  EXPECT_EQ(RegQueryValueExA(key, "Name", nullptr, nullptr, reinterpret_cast<BYTE*>(small), &cb),
            ERROR_MORE_DATA);
  EXPECT_EQ(cb, 7u);
  EXPECT_STREQ(small, "xyz");
  EXPECT_EQ(RegQueryValueExA(key, "Other", nullptr, nullptr, nullptr, &cb), ERROR_FILE_NOT_FOUND);
  // A leading backslash is refused, and key must keep its old handle, because the next line closes
  // it.
  EXPECT_EQ(RegOpenKeyA(HKEY_CURRENT_USER, "\\Software", &key), ERROR_INVALID_PARAMETER);
  EXPECT_EQ(RegCloseKey(key), ERROR_SUCCESS);
  // A closed handle has to be recognised as such, here and in the query that follows.
  EXPECT_EQ(RegCloseKey(key), ERROR_INVALID_HANDLE);
  EXPECT_EQ(RegQueryValueExA(key, "Name", nullptr, nullptr, nullptr, &cb), ERROR_INVALID_HANDLE);
  // An address that was never handed out as a key must give an error code too.
  int notAKey = 0;
  EXPECT_EQ(RegSetValueExA(reinterpret_cast<HKEY>(&notAKey), "x", 0, REG_SZ, nullptr, 0),
            ERROR_INVALID_HANDLE);
}

TEST_F(RegistryTest, StoreFileIsPlainText) {
  HKEY key = nullptr;
  ASSERT_EQ(RegCreateKeyA(HKEY_CURRENT_USER, "Software\\Dravo", &key), ERROR_SUCCESS);
  DWORD one = 1;
  RegSetValueExA(key, "EnableSound", 0, REG_DWORD, reinterpret_cast<BYTE*>(&one), 4);
  // Four bytes: x, the quote, y and the terminator. The file shows the quote escaped and the
  // terminator left out.
  RegSetValueExA(key, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>("x\"y"), 4);
  RegCloseKey(key);
  // Keys appear in the order of their folded paths, with the roots and the parent "Software"
  // listed though they hold no values. Values keep the order they were set in, so the default
  // value comes second.
  EXPECT_EQ(Read("registry.txt"),
            "DRAVO REGISTRY 1\n"
            "[HKEY_CLASSES_ROOT]\n"
            "[HKEY_CURRENT_USER]\n"
            "[HKEY_CURRENT_USER\\Software]\n"
            "[HKEY_CURRENT_USER\\Software\\Dravo]\n"
            "\"EnableSound\"=dword:00000001\n"
            "@=sz:\"x\\\"y\"\n"
            "[HKEY_LOCAL_MACHINE]\n"
            "[HKEY_USERS]\n");
}

TEST_F(RegistryTest, MemoryStoreLeavesNothingBehind) {
  // The key exists on disk, so failing to open it below proves that the file was not read.
  Write("registry.txt", "DRAVO REGISTRY 1\n[HKEY_CLASSES_ROOT\\.mxq]\n");
  UseMemoryStore();
  HKEY key = nullptr;
  EXPECT_EQ(RegOpenKeyA(HKEY_CLASSES_ROOT, ".mxq", &key), ERROR_FILE_NOT_FOUND);  // file unread
  ASSERT_EQ(RegCreateKeyA(HKEY_CURRENT_USER, "Software\\Dravo", &key), ERROR_SUCCESS);
  RegCloseKey(key);
  EXPECT_EQ(RegOpenKeyA(HKEY_CURRENT_USER, "Software\\Dravo", &key), ERROR_SUCCESS);
  RegCloseKey(key);
  // The key created above must not have reached the file.
  EXPECT_EQ(Read("registry.txt"), "DRAVO REGISTRY 1\n[HKEY_CLASSES_ROOT\\.mxq]\n");
  // In memory mode a reload has no file to return to, so the key is gone.
  ReloadStore();
  EXPECT_EQ(RegOpenKeyA(HKEY_CURRENT_USER, "Software\\Dravo", &key), ERROR_FILE_NOT_FOUND);
  SetStorePath("");
}

TEST_F(RegistryTest, CorruptStoreIsKeptAsideAndStartsEmpty) {
  // Each entry breaks one rule of the format. The eleven digits of 99999999999 already exceed the
  // ten that the parser accepts for a type.
  const char* corrupt[] = {
      "not a store\n",
      "DRAVO REGISTRY 1\n\"x\"=dword:00000001\n",                    // value before any key
      "DRAVO REGISTRY 1\n[HKEY_CURRENT_USER]\n\"x\"=dword:1\n",      // short dword
      "DRAVO REGISTRY 1\n[HKEY_CURRENT_USER]\n\"x\"=sz:\"abc\n",     // open quote
      "DRAVO REGISTRY 1\n[HKEY_CURRENT_USER]\n\"x\"=sz:\"a\\q\"\n",  // unknown escape
      "DRAVO REGISTRY 1\n[HKEY_CURRENT_USER]\n\"x\"=hex(3):0,\n",    // bad bytes
      "DRAVO REGISTRY 1\n[HKEY_CURRENT_USER]\n\"x\"=hex(99999999999):00\n",
      "DRAVO REGISTRY 1\n[NOT_A_ROOT\\x]\n",
      "DRAVO REGISTRY 1\n[HKEY_CURRENT_USER\n",
  };
  for (const char* bytes : corrupt) {
    SCOPED_TRACE(bytes);
    // Removes the copy from the previous round, so the check below sees the one made in this
    // round.
    std::filesystem::remove(std::filesystem::path(base_) / "registry.txt.bad");
    Write("registry.txt", bytes);
    // Without this the store loaded in the previous round would stay in use and the new bytes
    // would go unread.
    ReloadStore();
    HKEY key = nullptr;
    {
      diag::ScopedCapture capture;
      EXPECT_EQ(RegOpenKeyA(HKEY_CURRENT_USER, "Software", &key), ERROR_FILE_NOT_FOUND);
      // One line only: the failed load is reported once, by the call that triggered it.
      EXPECT_EQ(capture.Lines().size(), 1u);
      EXPECT_EQ(capture.Count("registry", diag::Level::Warn, "corrupt"), 1u);
    }
    EXPECT_EQ(Read("registry.txt.bad"), bytes);
    // The store works on: a new value is written to a fresh file.
    ASSERT_EQ(RegCreateKeyA(HKEY_CURRENT_USER, "Software", &key), ERROR_SUCCESS);
    RegCloseKey(key);
    // Opening the key after another reload proves that the new file parses.
    ReloadStore();
    EXPECT_EQ(RegOpenKeyA(HKEY_CURRENT_USER, "Software", &key), ERROR_SUCCESS);
    RegCloseKey(key);
  }
}

}  // namespace
}  // namespace platform::registry
