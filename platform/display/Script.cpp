/*
 * Turns script text into a list of commands, or into a message about the first malformed line.
 * Each line is trimmed and its first word taken as the verb; a LineParser then consumes the
 * remainder, and a branch succeeds only if its arguments are valid with nothing unexpected left
 * over. No partial list is returned, so a mistake on the last line keeps the first command from
 * running. Parsing works on views into the caller's text, while the finished commands own copies.
 */
#include "platform/display/Script.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <fstream>
#include <sstream>

namespace platform {

namespace {

// Carriage returns count as blanks, so files with Windows line ends parse like others. The result
// is a view into the same storage.
std::string_view trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\r')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
  return s;
}

// Splits off the first blank-separated word.
std::string_view word(std::string_view& s) {
  // When nothing is left the word is empty, and integer and number both reject an empty string;
  // that is how a missing argument is noticed. From "press 10 20" the first call takes "press" and
  // leaves "10 20".
  s = trim(s);
  std::size_t end = s.find_first_of(" \t");
  std::string_view w = s.substr(0, end);
  s = end == std::string_view::npos ? std::string_view{} : trim(s.substr(end));
  return w;
}

std::optional<long long> integer(std::string_view s) {
  long long v = 0;
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  // The whole string must be used, so "12x" fails, as does a value too large for long long. A
  // minus sign is accepted here, and callers check the range; a leading plus is not.
  if (ec != std::errc() || p != s.data() + s.size()) return std::nullopt;
  return v;
}

std::optional<double> number(std::string_view s) {
  if (s.empty() || s.size() > 64) return std::nullopt;
  // strtod needs a terminated string, which a view into the script is not.
  std::string copy(s);
  char* end = nullptr;
  // strtod sets errno on a range error but does not clear it on success, so an old value would
  // look like a failure.
  errno = 0;
  double v = std::strtod(copy.c_str(), &end);
  // The end pointer rejects trailing characters such as "1.5px", and isfinite rejects the words
  // "inf" and "nan", which strtod accepts.
  if (errno != 0 || end != copy.c_str() + copy.size() || !std::isfinite(v)) return std::nullopt;
  return v;
}

// A double-quoted string at the start of s; s keeps what follows it.
std::optional<std::string> quoted(std::string_view& s) {
  std::string out;
  // Starts at 1 to skip the opening quote, which the caller has already checked for.
  for (std::size_t i = 1; i < s.size(); ++i) {
    char c = s[i];
    if (c == '\\' && i + 1 < s.size() && (s[i + 1] == '"' || s[i + 1] == '\\')) {
      out.push_back(s[++i]);
    } else if (c == '"') {
      s = trim(s.substr(i + 1));
      return out;
    } else {
      out.push_back(c);
    }
  }
  // Without a closing quote s is left unchanged, and text reports the error.
  return std::nullopt;
}

// rest holds what has not been consumed yet, and shrinks as arguments are taken. The methods
// return false with error filled in; fail returns false itself so that it can end an expression.
struct LineParser {
  std::string_view rest;
  std::string error;

  bool fail(std::string why) {
    error = std::move(why);
    return false;
  }

  // The text argument: quoted, or the rest of the line.
  bool text(std::string* out, bool allowTail) {
    // Quotes matter only at the start: say "hi" is taken literally, quotes included. An empty rest
    // succeeds with empty text, and parse decides which verbs allow that.
    if (!rest.empty() && rest.front() == '"') {
      auto q = quoted(rest);
      if (!q) return fail("unclosed quote");
      *out = *q;
      if (!allowTail && !rest.empty()) return fail("unexpected text after the quoted argument");
      return true;
    }
    *out = std::string(rest);
    rest = {};
    return true;
  }

  // What an until waits for, then an optional time-out.
  bool awaited(ScriptCommand& c) {
    c.ms = Script::kDefaultUntilMs;
    if (!rest.empty() && rest.front() == '"') {
      if (!text(&c.text, true)) return false;
      if (rest.empty()) return true;
      // All of the remainder must be one number, so a second word after the time-out is an error.
      auto ms = integer(rest);
      if (!ms || *ms < 0) return fail("expects a time-out in ms after the text");
      c.ms = *ms;
      return true;
    }
    // A last word of digits after some text is the time-out.
    std::size_t sp = rest.find_last_of(" \t");
    // "Loading 5000" waits 5000 ms for "Loading", while "5000" alone is the text, with the default
    // time-out. Text that itself ends in a number, such as "Level 3", must be quoted.
    auto ms = sp == std::string_view::npos ? std::nullopt : integer(rest.substr(sp + 1));
    if (ms && *ms >= 0) {
      c.ms = *ms;
      rest = trim(rest.substr(0, sp));
    }
    return text(&c.text, false);
  }

  bool point(ScriptCommand& c) {
    // The declarations are evaluated in order, so x gets the first word and y the second.
    auto x = number(word(rest)), y = number(word(rest));
    if (!x || !y || !rest.empty()) return fail("expects X Y");
    c.x = *x;
    c.y = *y;
    return true;
  }
};

}  // namespace

std::optional<std::vector<ScriptCommand>> Script::parse(std::string_view text, std::string* error) {
  std::vector<ScriptCommand> out;
  int lineNo = 0;
  // The last line moves pos to size + 1, which ends the loop. After a final newline pos equals
  // size, giving one more empty line that is skipped.
  for (std::size_t pos = 0; pos <= text.size();) {
    // Counted before blank lines and remarks are skipped, so messages match the line numbers of
    // the file.
    ++lineNo;
    std::size_t nl = text.find('\n', pos);
    std::string_view line = trim(text.substr(pos, nl == std::string_view::npos ? std::string_view::npos : nl - pos));
    pos = nl == std::string_view::npos ? text.size() + 1 : nl + 1;
    if (line.empty() || line.front() == '#') continue;
    LineParser p{line, {}};
    std::string_view verb = word(p.rest);
    ScriptCommand c;
    c.line = lineNo;
    c.source = std::string(line);
    bool ok = true;
    if (verb == "wait") {
      c.op = ScriptCommand::Op::Wait;
      auto ms = integer(word(p.rest));
      // ok is true only when ms holds a value, which is what the next line relies on when it reads
      // it.
      ok = ms && *ms >= 0 && p.rest.empty() ? true : p.fail("expects a time in ms");
      if (ok) c.ms = *ms;
    } else if (verb == "until" || verb == "until-clickable") {
      c.op = verb == "until" ? ScriptCommand::Op::Until : ScriptCommand::Op::UntilClickable;
      ok = p.awaited(c);
      if (ok && c.text.empty())
        ok = p.fail(verb == "until" ? "expects the text to wait for" : "expects a name or a path");
    } else if (verb == "settle") {
      c.op = ScriptCommand::Op::Settle;
      c.ms = kDefaultUntilMs;
      if (!p.rest.empty()) {
        auto ms = integer(word(p.rest));
        ok = ms && *ms >= 0 && p.rest.empty() ? true : p.fail("expects a time-out in ms");
        if (ok) c.ms = *ms;
      }
    } else if (verb == "click") {
      // Coordinates are tried on a copy, leaving p.rest whole for a name. "click 10 20" is a
      // position, "click Level 3" a name; a name made of two numbers needs quotes.
      std::string_view probe = p.rest;
      auto x = number(word(probe)), y = number(word(probe));
      if (x && y && probe.empty()) {
        c.op = ScriptCommand::Op::ClickAt;
        ok = p.point(c);
      } else {
        c.op = ScriptCommand::Op::Click;
        ok = p.text(&c.text, false);
        if (ok && c.text.empty()) ok = p.fail("expects a name, a path or X Y");
      }
    } else if (verb == "press" || verb == "move" || verb == "release") {
      c.op = verb == "press"  ? ScriptCommand::Op::Press
             : verb == "move" ? ScriptCommand::Op::Move
                              : ScriptCommand::Op::Release;
      ok = p.point(c);
    } else if (verb == "type") {
      c.op = ScriptCommand::Op::Type;
      // Empty text is allowed here, unlike the verbs that need a name or a file.
      ok = p.text(&c.text, false);
    } else if (verb == "key") {
      c.op = ScriptCommand::Op::Key;
      c.text = std::string(word(p.rest));
      // The cast matters because tolower is undefined for negative values, which a plain char may
      // hold for non-ASCII bytes.
      for (char& ch : c.text) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
      if (c.text != "enter" && c.text != "tab" && c.text != "back")
        ok = p.fail("expects enter, tab or back");
      else if (!p.rest.empty())
        ok = p.fail("expects one key");
    } else if (verb == "shot" || verb == "dump") {
      c.op = verb == "shot" ? ScriptCommand::Op::Shot : ScriptCommand::Op::Dump;
      ok = p.text(&c.text, false);
      if (ok && c.text.empty()) ok = p.fail("expects a file");
    } else if (verb == "quit") {
      c.op = ScriptCommand::Op::Quit;
      if (!p.rest.empty()) {
        auto code = integer(word(p.rest));
        ok = code && *code >= 0 && *code <= 255 && p.rest.empty() ? true : p.fail("expects an exit code 0 to 255");
        if (ok) c.code = static_cast<int>(*code);
      }
    } else {
      if (error) *error = "line " + std::to_string(lineNo) + ": unknown command \"" + std::string(verb) + "\"";
      return std::nullopt;
    }
    if (!ok) {
      if (error) *error = "line " + std::to_string(lineNo) + ": " + std::string(verb) + ": " + p.error;
      return std::nullopt;
    }
    out.push_back(std::move(c));
  }
  return out;
}

std::optional<std::vector<ScriptCommand>> Script::load(const std::string& path, std::string* error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    if (error) *error = "cannot read " + path;
    return std::nullopt;
  }
  std::ostringstream ss;
  // An empty file sets the fail bit of ss, but ss.str() is still an empty string and parse returns
  // an empty list.
  ss << in.rdbuf();
  return parse(ss.str(), error);
}

}  // namespace platform
