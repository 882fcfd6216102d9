/*
 * Turns the text of a resource script into lists of descriptors. ParseResourceScript starts a
 * Parser whose Run loop takes one top-level word at a time: an Include line starts a nested Parser
 * on the other file's text, and other words go to Block. Block first collects the key=value fields
 * up to the closing brace, then has them checked and turned into a descriptor. Nested parsers
 * share the output, the reader and the include counter, but keep their own name, position and
 * line, so an error names the file it occurred in. The first failure sets the error text and
 * returns false through every level.
 */
#include "engines/hge/resource_script.h"

#include <charconv>

#include "platform/text/gbk.h"

namespace hge {
namespace {

// A linear search that returns the first match, or null. The pointer goes into the vector, so it
// is good only until the list grows or is destroyed.
template <typename T>
const T* FindIn(const std::vector<T>& list, std::string_view name) {
  for (const T& item : list) {
    if (item.name == name) return &item;
  }
  return nullptr;
}

// Changes ASCII letters only, whatever the locale. The second byte of a GBK character can fall in
// 'A'..'Z', so this is for keywords and keys; resource names and file names must not go through
// it.
std::string Lower(std::string_view s) {
  std::string out(s);
  for (char& c : out) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
  }
  return out;
}

// Gives a view into the same bytes, so the source must outlive it. '\r' counts as blank so that
// files with CRLF line ends parse the same way.
std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\r')) {
    s.remove_prefix(1);
  }
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
    s.remove_suffix(1);
  return s;
}

// from_chars takes neither leading blanks nor '+', so both are removed first. On failure `out` may
// already have been written, so callers must drop it.
bool ParseFloat(std::string_view s, float& out) {
  s = Trim(s);
  if (!s.empty() && s.front() == '+') s.remove_prefix(1);
  if (s.empty()) return false;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  // The whole text must be used up, so "12px" fails. from_chars also accepts "nan" and "inf"; out
  // == out is false for NaN, and the two bounds reject infinity.
  return ec == std::errc() && end == s.data() + s.size() && out == out && out < 1e9f && out > -1e9f;
}

// A value too large for int fails through `ec`, and "3.5" fails because parsing stops at the
// point.
bool ParseInt(std::string_view s, int& out) {
  s = Trim(s);
  if (!s.empty() && s.front() == '+') s.remove_prefix(1);
  if (s.empty()) return false;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && end == s.data() + s.size();
}

bool ParseFloats(std::string_view s, float* out, size_t count) {
  for (size_t i = 0; i < count; ++i) {
    size_t comma = s.find(',');
    // A comma must follow each number but the last. With count 4, "1,2,3" fails at i = 2 for want
    // of a comma, and "1,2,3,4,5" fails at i = 3 because one is left.
    if ((i + 1 < count) != (comma != std::string_view::npos)) return false;
    if (!ParseFloat(s.substr(0, comma), out[i])) return false;
    if (comma != std::string_view::npos) s.remove_prefix(comma + 1);
  }
  return true;
}

// Takes one to eight hex digits, with an optional 0x that from_chars would not accept in base 16.
// Missing leading digits count as zero, so FF0000 gives 0x00FF0000, with an alpha of 0.
bool ParseColor(std::string_view s, uint32_t& out) {
  s = Trim(s);
  if (s.size() > 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X')) s.remove_prefix(2);
  if (s.empty() || s.size() > 8) return false;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out, 16);
  return ec == std::errc() && end == s.data() + s.size();
}

bool ParseBool(std::string_view s, bool& out) {
  std::string v = Lower(Trim(s));
  // The comma expression stores the value in `out` and then returns true, meaning that the word
  // was understood; the line for "false" also returns true.
  if (v == "true" || v == "1") return out = true, true;
  if (v == "false" || v == "0") return out = false, true;
  return false;
}

// A comma-separated set of flag words; each word sets or clears its bits.
struct FlagWord {
  // `clear` is applied before `set`. It serves the words whose own value is 0, which can only take
  // effect by removing the opposite bit.
  const char* word;
  int set;
  int clear;
};
// Starts from the value already in `out`, so bits that no word mentions keep their default, and
// writes back only if every word is known. Later words win: "LOOP,NOLOOP" ends without the loop
// bit. An empty value or a trailing comma gives an empty word and fails.
bool ParseFlags(std::string_view s, const FlagWord* words, size_t count, int& out) {
  int value = out;
  while (true) {
    size_t comma = s.find(',');
    std::string word = Lower(Trim(s.substr(0, comma)));
    bool known = false;
    for (size_t i = 0; i < count; ++i) {
      if (word == words[i].word) {
        value = (value & ~words[i].clear) | words[i].set;
        known = true;
      }
    }
    if (!known) return false;
    if (comma == std::string_view::npos) break;
    s.remove_prefix(comma + 1);
  }
  out = value;
  return true;
}

// Words are in lower case because ParseFlags lowers its input before comparing. From the default
// 2, "COLORADD,ALPHAADD,ZWRITE" goes to 3, then 1, then 5.
constexpr FlagWord kBlendWords[] = {
    {"colormul", script::kBlendColorMul, script::kBlendColorAdd},
    {"coloradd", script::kBlendColorAdd, 0},
    {"alphaadd", script::kBlendAlphaAdd, script::kBlendAlphaBlend},
    {"alphablend", script::kBlendAlphaBlend, 0},
    {"nozwrite", script::kBlendNoZWrite, script::kBlendZWrite},
    {"zwrite", script::kBlendZWrite, 0},
};
constexpr FlagWord kModeWords[] = {
    {"forward", script::kAnimForward, script::kAnimReverse},
    {"reverse", script::kAnimReverse, 0},
    {"nopingpong", script::kAnimNoPingPong, script::kAnimPingPong},
    {"pingpong", script::kAnimPingPong, 0},
    {"noloop", script::kAnimNoLoop, script::kAnimLoop},
    {"loop", script::kAnimLoop, 0},
};

// One key=value pair as read, with its line kept for error messages. Pairs stay in script order,
// so when a key is repeated the later one overwrites the earlier.
struct Field {
  std::string key;  // lower case
  std::string value;
  int line;
};

// Reads one script text. The text is held as a view, and the reader, output and include counter as
// references, so all of them must outlive the parser.
class Parser {
 public:
  Parser(std::string_view text, std::string name, const ScriptReader& reader, ResourceScript& out,
         int depth, int& includes)
      : m_Text(text),
        m_Name(std::move(name)),
        m_Reader(reader),
        m_Out(out),
        m_Depth(depth),
        m_Includes(includes) {}

  bool Run(std::string& error) {
    while (true) {
      SkipSpaceAndComments();
      if (AtEnd()) return true;
      int line = m_Line;
      std::string word = Word();
      // Word stops without moving at a character such as '}' or '=', so an empty word has to end
      // the parse here; continuing would loop forever on the same byte.
      if (word.empty()) return Fail(error, line, "unexpected '" + std::string(1, Peek()) + "'");
      if (Lower(word) == "include") {
        if (!Include(error, line)) return false;
        continue;
      }
      if (!Block(word, line, error)) return false;
    }
  }

 private:
  bool AtEnd() const { return m_Pos >= m_Text.size(); }
  // Gives '\0' at the end, so callers can compare without a bounds check. A zero byte in the text
  // looks the same; AtEnd tells them apart.
  char Peek() const { return AtEnd() ? '\0' : m_Text[m_Pos]; }
  // Does no bounds check: call it only when a character is there.
  void Advance() {
    if (m_Text[m_Pos] == '\n') ++m_Line;
    ++m_Pos;
  }
  bool Fail(std::string& error, int line, const std::string& what) const {
    error = m_Name + ":" + std::to_string(line) + ": " + what;
    return false;
  }
  void SkipComment() {
    while (!AtEnd() && Peek() != '\n') Advance();
  }
  // A single '/' is ordinary text, so img/a.png is read whole, but an unquoted value is cut at
  // "//" or '#'.
  bool AtComment() const {
    return Peek() == '#' ||
           (Peek() == '/' && m_Pos + 1 < m_Text.size() && m_Text[m_Pos + 1] == '/');
  }
  // Spaces, newlines, stray ';' and comments between items.
  void SkipSpaceAndComments() {
    while (!AtEnd()) {
      char c = Peek();
      if (c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == ';') {
        Advance();
      } else if (AtComment()) {
        SkipComment();
      } else {
        break;
      }
    }
  }
  void SkipBlanks() {
    while (!AtEnd() && (Peek() == ' ' || Peek() == '\t' || Peek() == '\r')) Advance();
  }
  // A word: bytes up to a blank, a brace, '=', ';' or a comment; a two-byte GBK character
  // is taken whole (its second byte may look like a brace).
  std::string Word() {
    std::string w;
    while (!AtEnd()) {
      // Unsigned, because a negative char would satisfy c <= ' ' below and end the word at the
      // first GBK byte.
      unsigned char c = static_cast<unsigned char>(Peek());
      if (platform::text::IsGbkLeadByte(c) && m_Pos + 1 < m_Text.size()) {
        w += m_Text[m_Pos];
        w += m_Text[m_Pos + 1];
        m_Pos += 2;
        continue;
      }
      if (c <= ' ' || c == '{' || c == '}' || c == '=' || c == ';' || AtComment()) break;
      w += static_cast<char>(c);
      Advance();
    }
    return w;
  }
  // A value: a quoted string, or the bytes up to ';', '}', a comment or the end of the line.
  bool Value(std::string& out, std::string& error) {
    SkipBlanks();
    int line = m_Line;
    out.clear();
    // Between quotes ';', '}', comment marks and outer blanks are kept as they are. There are no
    // escapes, and the closing quote must be on the same line.
    if (Peek() == '"') {
      Advance();
      while (!AtEnd() && Peek() != '"' && Peek() != '\n') {
        out += Peek();
        Advance();
      }
      if (Peek() != '"') return Fail(error, line, "unterminated quoted value");
      Advance();
      return true;
    }
    while (!AtEnd()) {
      unsigned char c = static_cast<unsigned char>(Peek());
      if (platform::text::IsGbkLeadByte(c) && m_Pos + 1 < m_Text.size()) {
        out += m_Text[m_Pos];
        out += m_Text[m_Pos + 1];
        m_Pos += 2;
        continue;
      }
      // The stopping character is left unread, because Block must still see a '}' that ends the
      // last field.
      if (c == '\n' || c == ';' || c == '}' || AtComment()) break;
      out += static_cast<char>(c);
      Advance();
    }
    out = std::string(Trim(out));
    return true;
  }

  bool Include(std::string& error, int line) {
    std::string name;
    if (!Value(name, error)) return false;
    if (name.empty()) return Fail(error, line, "Include without a file name");
    // The top script has depth 0, so files at depths 1 to 7 are read and an Include inside depth 7
    // fails. This is what stops a file that includes itself.
    if (m_Depth + 1 >= kMaxIncludeDepth) return Fail(error, line, "Include nested too deeply");
    // Counted over the whole parse, so a script cannot multiply its work by including the
    // same file many times at every level.
    if (++m_Includes > kMaxIncludes) return Fail(error, line, "too many Include lines");
    std::string text, why;
    // An empty std::function tests false, so a caller without a reader gets an error instead of an
    // exception.
    if (!m_Reader || !m_Reader(name, text, why)) {
      return Fail(error, line, "cannot include " + name + (why.empty() ? "" : " (" + why + ")"));
    }
    // `text` and `name` are locals that the inner parser views or copies; they live until Run
    // returns. Its resources go straight into the shared output, in reading order.
    Parser inner(text, name, m_Reader, m_Out, m_Depth + 1, m_Includes);
    return inner.Run(error);
  }

  bool Block(const std::string& type, int line, std::string& error) {
    std::string kind = Lower(type);
    if (kind != "texture" && kind != "sprite" && kind != "animation" && kind != "sound") {
      return Fail(error, line, "unknown resource type '" + type + "'");
    }
    SkipBlanks();
    std::string name = Word();
    if (name.empty()) return Fail(error, line, type + " without a name");
    SkipSpaceAndComments();
    // Uses the current line, not the block's first, since the brace may stand on a later line than
    // the name.
    if (Peek() != '{') return Fail(error, m_Line, "expected '{' after " + type + " " + name);
    Advance();
    std::vector<Field> fields;
    while (true) {
      SkipSpaceAndComments();
      if (AtEnd()) return Fail(error, line, type + " " + name + " is not closed");
      if (Peek() == '}') {
        Advance();
        break;
      }
      int fieldLine = m_Line;
      std::string key = Word();
      SkipBlanks();
      // Blanks may stand before '=', but not a line break.
      if (key.empty() || Peek() != '=') return Fail(error, fieldLine, "expected key=value");
      Advance();
      std::string value;
      if (!Value(value, error)) return false;
      fields.push_back({Lower(key), value, fieldLine});
    }
    // The total covers every kind and all included files, because they share m_Out.
    if (m_Out.textures.size() + m_Out.sprites.size() + m_Out.animations.size() +
            m_Out.sounds.size() >=
        kMaxResources) {
      return Fail(error, line, "too many resources");
    }
    if (kind == "texture") return MakeTexture(name, line, fields, error);
    if (kind == "sound") return MakeSound(name, line, fields, error);
    // Sprites and animations are both filled through an AnimationDesc, the larger type, so their
    // common keys are handled in one place.
    AnimationDesc anim;
    anim.name = name;
    if (!FillSprite(anim, fields, kind == "animation", error)) return false;
    if (kind == "sprite") {
      if (m_Out.FindSprite(name)) return Fail(error, line, "Sprite " + name + " declared twice");
      // Copies only the SpriteDesc part. Nothing is lost, since FillSprite refuses frames, fps and
      // mode for a sprite.
      m_Out.sprites.push_back(static_cast<const SpriteDesc&>(anim));
    } else {
      if (m_Out.FindAnimation(name)) {
        return Fail(error, line, "Animation " + name + " declared twice");
      }
      m_Out.animations.push_back(anim);
    }
    return true;
  }

  bool BadValue(std::string& error, const Field& f, const char* expected) const {
    return Fail(error, f.line, f.key + "=" + f.value + ": expected " + expected);
  }

  // The descriptor is built locally and added as the last step, so a block that fails leaves
  // nothing in the output. Keys may come in any order, and a missing filename shows only after the
  // loop.
  bool MakeTexture(const std::string& name, int line, const std::vector<Field>& fields,
                   std::string& error) {
    TextureDesc t;
    t.name = name;
    for (const Field& f : fields) {
      if (f.key == "filename") {
        t.filename = f.value;
      } else if (f.key == "resgroup") {
        if (!ParseInt(f.value, t.resgroup) || t.resgroup < 0) return BadValue(error, f, "a group");
      } else if (f.key == "mipmap") {
        if (!ParseBool(f.value, t.mipmap)) return BadValue(error, f, "true or false");
      } else {
        return Fail(error, f.line, "Texture has no key '" + f.key + "'");
      }
    }
    if (t.filename.empty()) return Fail(error, line, "Texture " + name + " needs a filename");
    if (m_Out.FindTexture(name)) return Fail(error, line, "Texture " + name + " declared twice");
    m_Out.textures.push_back(t);
    return true;
  }

  bool MakeSound(const std::string& name, int line, const std::vector<Field>& fields,
                 std::string& error) {
    SoundDesc s;
    s.name = name;
    for (const Field& f : fields) {
      if (f.key == "filename") {
        s.filename = f.value;
      } else if (f.key == "resgroup") {
        if (!ParseInt(f.value, s.resgroup) || s.resgroup < 0) return BadValue(error, f, "a group");
      } else {
        return Fail(error, f.line, "Sound has no key '" + f.key + "'");
      }
    }
    if (s.filename.empty()) return Fail(error, line, "Sound " + name + " needs a filename");
    if (m_Out.FindSound(name)) return Fail(error, line, "Sound " + name + " declared twice");
    m_Out.sounds.push_back(s);
    return true;
  }

  // The texture name is stored without looking it up, so a sprite may name a texture declared
  // later. A rect is the one key that must be present.
  bool FillSprite(AnimationDesc& a, const std::vector<Field>& fields, bool animation,
                  std::string& error) {
    bool haveRect = false;
    for (const Field& f : fields) {
      if (f.key == "texture") {
        a.texture = f.value;
      } else if (f.key == "rect") {
        float r[4];
        if (!ParseFloats(f.value, r, 4) || r[2] < 0 || r[3] < 0) {
          return BadValue(error, f, "x,y,w,h with w and h not negative");
        }
        a.x = r[0], a.y = r[1], a.w = r[2], a.h = r[3];
        haveRect = true;
      } else if (f.key == "hotspot") {
        float p[2];
        if (!ParseFloats(f.value, p, 2)) return BadValue(error, f, "x,y");
        a.hotX = p[0], a.hotY = p[1];
      } else if (f.key == "blendmode") {
        if (!ParseFlags(f.value, kBlendWords, std::size(kBlendWords), a.blend)) {
          return BadValue(error, f, "COLORMUL, COLORADD, ALPHABLEND, ALPHAADD, ZWRITE, NOZWRITE");
        }
      } else if (f.key == "color") {
        if (!ParseColor(f.value, a.color)) return BadValue(error, f, "AARRGGBB in hex");
      } else if (f.key == "z") {
        if (!ParseFloat(f.value, a.z) || a.z < 0 || a.z > 1) return BadValue(error, f, "0..1");
      } else if (f.key == "resgroup") {
        if (!ParseInt(f.value, a.resgroup) || a.resgroup < 0) return BadValue(error, f, "a group");
      } else if (animation && f.key == "frames") {
        // For a Sprite the `animation` test fails, so this key falls through to the "has no key"
        // error.
        if (!ParseInt(f.value, a.frames) || a.frames < 1 || a.frames > 4096) {
          return BadValue(error, f, "1..4096 frames");
        }
      } else if (animation && f.key == "fps") {
        if (!ParseFloat(f.value, a.fps) || !(a.fps > 0)) return BadValue(error, f, "fps above 0");
      } else if (animation && f.key == "mode") {
        if (!ParseFlags(f.value, kModeWords, std::size(kModeWords), a.mode)) {
          return BadValue(error, f, "FORWARD, REVERSE, PINGPONG, NOPINGPONG, LOOP, NOLOOP");
        }
      } else {
        return Fail(
            error, f.line,
            std::string(animation ? "Animation" : "Sprite") + " has no key '" + f.key + "'");
      }
    }
    if (!haveRect) {
      // By now the closing brace has been read, so this reports its line.
      return Fail(error, m_Line,
                  std::string(animation ? "Animation " : "Sprite ") + a.name + " needs a rect");
    }
    return true;
  }

  std::string_view m_Text;
  std::string m_Name;
  const ScriptReader& m_Reader;
  ResourceScript& m_Out;
  // 0 for the top script, one more for each Include level.
  int m_Depth;
  int& m_Includes;
  size_t m_Pos = 0;
  int m_Line = 1;
};

}  // namespace

const TextureDesc* ResourceScript::FindTexture(std::string_view name) const {
  return FindIn(textures, name);
}
const SpriteDesc* ResourceScript::FindSprite(std::string_view name) const {
  return FindIn(sprites, name);
}
const AnimationDesc* ResourceScript::FindAnimation(std::string_view name) const {
  return FindIn(animations, name);
}
const SoundDesc* ResourceScript::FindSound(std::string_view name) const {
  return FindIn(sounds, name);
}

// `out` is not cleared: new resources are added to what it holds, and those already there count
// for the duplicate check and the limit. The include counter starts at 0 on each call.
bool ParseResourceScript(std::string_view text, const std::string& scriptName,
                         const ScriptReader& reader, ResourceScript& out, std::string& error) {
  int includes = 0;
  Parser parser(text, scriptName, reader, out, 0, includes);
  return parser.Run(error);
}

}  // namespace hge
