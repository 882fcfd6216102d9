// GameUserData: one user at a table as the host knows them: a GBK name, score, money, the
// item (props) state and whether they are ready. VState is the host's one-byte props value.
#pragma once

#include <cstdint>
#include <cstring>

using VState = uint8_t;

class GameUserData {
 public:
  static constexpr size_t kNameBytes = 32;

  bool IsReady() const { return m_Ready != 0; }
  const char* GetUserName() const { return m_Name; }  // GBK, NUL-terminated
  void SetUserName(const char* gbk) {
    std::memset(m_Name, 0, sizeof m_Name);
    if (gbk) std::memcpy(m_Name, gbk, strnlen(gbk, sizeof m_Name - 1));
  }

  uint32_t m_UserId = 0;
  int32_t m_Score = 0;
  int32_t m_Money = 0;
  VState m_Props = 0;
  uint8_t m_Ready = 0;

 private:
  char m_Name[kNameBytes] = {};
};
