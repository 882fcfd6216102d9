/*
 * Reads the line once from left to right, gathering an argument in current and storing it at an
 * unquoted blank or at the end. The double-byte test must stay ahead of the backslash test.
 */
#include "platform/shell/command_line.h"

#include "platform/text/gbk.h"

namespace platform::shell {

std::vector<std::string> SplitCommandLine(std::string_view line) {
  std::vector<std::string> args;
  std::string current;
  bool inArg = false;
  bool quoted = false;
  size_t i = 0;
  while (i < line.size()) {
    char c = line[i];
    if (!quoted && (c == ' ' || c == '\t')) {
      if (inArg) args.push_back(std::move(current));
      current.clear();
      inArg = false;
      ++i;
      continue;
    }
    // Kept apart from current being empty, so that "" yields an empty argument.
    inArg = true;
    if (text::IsGbkLeadByte(static_cast<unsigned char>(c)) && i + 1 < line.size()) {
      current += line.substr(i, 2);
      i += 2;
    } else if (c == '\\') {
      size_t n = 0;
      while (i < line.size() && line[i] == '\\') {
        ++n;
        ++i;
      }
      // Three backslashes and a quote give \"; after two, the quote is left for the next round to
      // toggle quoting.
      if (i < line.size() && line[i] == '"') {
        current.append(n / 2, '\\');
        if (n % 2 == 1) {
          current += '"';
          ++i;
        }
      } else {
        current.append(n, '\\');
      }
    } else if (c == '"') {
      if (quoted && i + 1 < line.size() && line[i + 1] == '"') {
        current += '"';
        i += 2;
      } else {
        quoted = !quoted;
        ++i;
      }
    } else {
      current += c;
      ++i;
    }
  }
  if (inArg) args.push_back(std::move(current));
  return args;
}

}  // namespace platform::shell
