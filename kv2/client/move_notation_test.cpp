// Move texts as the move list and the record file write them, and the name tables.
#include <gtest/gtest.h>

#include "kv2/client/move_notation.h"
#include "platform/text/gbk.h"

namespace {

using platform::text::GbkToUtf8;

struct NotationCase {
  int side, type;
  int fromRow, fromCol, toRow, toCol;
  int moveNumber;
  const char* expected;  // UTF-8
};

BoardCell From(const NotationCase& c) {
  return BoardCell{static_cast<int8_t>(c.fromRow), static_cast<int8_t>(c.fromCol),
                   static_cast<uint8_t>(c.side), static_cast<uint8_t>(c.type)};
}
BoardCell To(const NotationCase& c) {
  // The to cell's side and type are not read: give it something misleading.
  return BoardCell{static_cast<int8_t>(c.toRow), static_cast<int8_t>(c.toCol), 2, 1};
}

const NotationCase kCases[] = {
    // Examples of the move list.
    {1, 3, 9, 7, 7, 6, 0, "马二进三"},
    {2, 3, 0, 1, 2, 2, 0, "马２进３"},
    {1, 2, 9, 0, 5, 0, 0, "车九进四"},
    {2, 2, 0, 8, 3, 8, 0, "车９进３"},
    {1, 6, 7, 7, 7, 4, 5, "五　　红　炮二平五"},
    {2, 6, 2, 7, 2, 4, 12, "一二　黑　炮８平５"},
    {1, 6, 7, 7, 7, 4, 9, "九　　红　炮二平五"},
    {1, 6, 7, 7, 7, 4, 10, "一○　红　炮二平五"},
    {2, 3, 0, 7, 2, 6, 100, "一○○　黑　马８进７"},
    // Each piece type forward, backward (or sideways) for both sides.
    {1, 1, 9, 4, 8, 4, 0, "帅五进一"},
    {1, 1, 8, 4, 9, 4, 0, "帅五退一"},
    {1, 1, 9, 4, 9, 3, 0, "帅五平六"},
    {2, 1, 0, 4, 1, 4, 0, "将５进１"},
    {2, 1, 1, 4, 0, 4, 0, "将５退１"},
    {2, 1, 0, 4, 0, 5, 0, "将５平６"},
    {1, 2, 5, 0, 9, 0, 0, "车九退四"},
    {2, 2, 3, 8, 0, 8, 0, "车９退３"},
    {1, 3, 7, 6, 9, 7, 0, "马三退二"},
    {2, 3, 2, 2, 0, 1, 0, "马３退２"},
    {1, 4, 9, 2, 7, 4, 0, "相七进五"},
    {1, 4, 7, 4, 9, 6, 0, "相五退三"},
    {2, 4, 0, 2, 2, 4, 0, "象３进５"},
    {2, 4, 2, 4, 0, 6, 0, "象５退７"},
    {1, 5, 9, 3, 8, 4, 0, "仕六进五"},
    {1, 5, 8, 4, 9, 5, 0, "仕五退四"},
    {2, 5, 0, 5, 1, 4, 0, "士６进５"},
    {2, 5, 1, 4, 0, 3, 0, "士５退４"},
    {1, 6, 7, 1, 3, 1, 0, "炮八进四"},
    {1, 6, 3, 1, 7, 1, 0, "炮八退四"},
    {2, 6, 2, 1, 6, 1, 0, "炮２进４"},
    {2, 6, 6, 1, 2, 1, 0, "炮２退４"},
    {1, 7, 6, 4, 5, 4, 0, "兵五进一"},
    {1, 7, 4, 4, 4, 3, 0, "兵五平六"},
    {2, 7, 3, 4, 4, 4, 0, "卒５进１"},
    {2, 7, 5, 4, 5, 5, 0, "卒５平６"},
    {1, 2, 9, 0, 0, 0, 0, "车九进九"},
    // Two chariots on one file are not told apart.
    {1, 2, 9, 0, 8, 0, 0, "车九进一"},
    {1, 2, 6, 0, 5, 0, 0, "车九进一"},
    // Nothing for a move without a known piece, or off the board, whatever the number.
    {0, 2, 9, 0, 8, 0, 5, ""},
    {3, 2, 9, 0, 8, 0, 5, ""},
    {1, 0, 9, 0, 8, 0, 5, ""},
    {1, 8, 9, 0, 8, 0, 0, ""},
    {1, 2, 9, 9, 8, 9, 0, ""},
    {2, 2, 0, 0, 12, 0, 0, ""},
    {1, 2, -1, 0, 8, 0, 0, ""},
};

TEST(MoveNotation, MoveTexts) {
  for (const NotationCase& c : kCases) {
    EXPECT_EQ(GbkToUtf8(FormatMoveText(From(c), To(c), c.moveNumber)), c.expected)
        << c.side << "/" << c.type << " (" << c.fromRow << "," << c.fromCol << ")->(" << c.toRow
        << "," << c.toCol << ") #" << c.moveNumber;
  }
}

TEST(MoveNotation, TextsAreGbkBytes) {
  BoardCell from{9, 7, SIDE_RED, PIECE_HORSE};
  BoardCell to{7, 6, 0, 0};
  EXPECT_EQ(FormatMoveText(from, to, 0), "\xC2\xED\xB6\xFE\xBD\xF8\xC8\xFD");  // 马二进三
  // The zero of move numbers is the circle U+25CB, the spaces ideographic.
  EXPECT_EQ(FormatMoveText(from, to, 10).substr(0, 6), "\xD2\xBB\xA1\xF0\xA1\xA1");
}

TEST(MoveNotation, NameTables) {
  struct NameCase {
    int side, type;
    const char* name;
    const char* sprite;
  };
  const NameCase cases[] = {
      {1, 1, "帅", "Red_General"},
      {2, 1, "将", "Black_General"},
      {1, 3, "马", "Red_Steed"},
      {2, 4, "象", "Black_Premier"},
      {1, 4, "相", "Red_Premier"},
      {2, 5, "士", "Black_Guard"},
      {1, 6, "炮", "Red_Mortar"},
      {2, 7, "卒", "Black_Pawn"},
      {1, 7, "兵", "Red_Pawn"},
      {1, 0, "", ""},
      {0, 2, "", ""},
      {3, 2, "", ""},
      {1, 8, "", ""},
      {2, -1, "", ""},
  };
  for (const NameCase& c : cases) {
    EXPECT_EQ(GbkToUtf8(GetPieceName(c.side, c.type)), c.name) << c.side << "/" << c.type;
    EXPECT_EQ(GetPieceSpriteName(c.side, c.type), c.sprite) << c.side << "/" << c.type;
  }
  EXPECT_EQ(GbkToUtf8(GetSideName(1)), "红方");
  EXPECT_EQ(GbkToUtf8(GetSideName(2)), "黑方");
  EXPECT_EQ(GetSideName(0), "");
  EXPECT_EQ(GetSideName(3), "");
  EXPECT_EQ(GetSideName(-1), "");
}

TEST(MoveNotation, ResultTexts) {
  const std::pair<int, const char*> cases[] = {
      {0, ""},           {1, "红胜"}, {3, "和局"},
      {4, "管理员解散"}, {7, "超时"}, {10, "胜利（对方超时）"},
      {11, "对家逃跑"},  {12, ""},    {99, ""},
      {-1, ""},
  };
  for (const auto& [code, text] : cases) EXPECT_EQ(GbkToUtf8(GetResultText(code)), text) << code;
  EXPECT_EQ(GbkToUtf8(ResultTextTable()[12]), "将军");
}

}  // namespace
