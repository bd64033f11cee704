// Any bytes as a configuration text (--import) and, line by line, as KEY=VALUE
// edits (--set) and as KEY = VALUE lines of the line form: the JSON reader,
// core::textform::importText, core::textform::setSettings, and
// readAssignmentLines and setSettingValues (the reader of --set-from). No file is touched.
//
// Properties checked (a failure traps, so libFuzzer keeps the input):
// - the reader gives what nlohmann-json's own parser gives: a text that one
//   reads the other reads to the same value (down to the kind of each number),
//   unless the reader's own rules refuse it (nesting, a key twice, a long key
//   or one with a control character); a text nlohmann-json refuses is refused;
//   a text with a byte 0 is refused (nlohmann-json stops reading there);
// - every refusal, of the reader, the importer or an edit, is one line of at
//   most 1024 bytes of UTF-8 without a control character, C1 included (no
//   echo of the input beyond a short excerpt, no raw byte of it) and leaves
//   the model exactly as it was;
// - a text or edits that are accepted give a model whose export imports, into
//   a model of other values, to the same image, and exports to the same text.

#include "core/config_image.h"
#include "core/config_model.h"
#include "core/config_text.h"
#include "core/json_reader.h"
#include "core/line_form.h"
#include "core/setting_edits.h"
#include "text/utf8.h"
#include "support/model_compare.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace {

namespace tf = core::textform;
using Json = nlohmann::ordered_json;

// The longest message allowed: the longest list of allowed values, a key and
// an excerpt of a value fit; an echo of a whole input does not.
constexpr std::size_t longestMessage = 1024;

[[noreturn]] void fail(const char* what, const std::string& detail = {})
{
    std::fprintf(stderr, "text_form_fuzzer: %s%s%s\n", what, detail.empty() ? "" : ": ", detail.substr(0, 2000).c_str());
    std::fflush(stderr);
    __builtin_trap();
}

void check(bool ok, const char* what, const std::string& detail = {})
{
    if (!ok)
        fail(what, detail);
}

// A message is one line of UTF-8 text without a control character: no C0, no
// DEL, no C1 (U+0080 to U+009F, as UTF-8 or as a bare byte 0x80 to 0x9F) and
// no byte that is not part of a UTF-8 character; outside text is escaped.
void checkMessage(const std::string& message)
{
    check(!message.empty(), "a refusal gives no message");
    check(message.size() <= longestMessage, "a message is too long", message);
    for (std::size_t at = 0; at < message.size();) {
        const text::utf8::Character c = text::utf8::decode(message, at);
        check(c.valid, "a message holds a byte that is not UTF-8", message);
        check(!text::utf8::isControl(c.code), "a message holds a control character", message);
        at += c.length;
    }
}

bool sameValue(const Json& a, const Json& b)
{
    if (a.type() != b.type() || a.size() != b.size())
        return false;
    if (a.is_object()) {
        auto ib = b.begin();
        for (auto ia = a.begin(); ia != a.end(); ++ia, ++ib)
            if (ia.key() != ib.key() || !sameValue(ia.value(), ib.value()))
                return false;
        return true;
    }
    if (a.is_array()) {
        for (std::size_t i = 0; i < a.size(); ++i)
            if (!sameValue(a[i], b[i]))
                return false;
        return true;
    }
    return a == b;
}

void checkReader(std::string_view text)
{
    using core::json::Fault;
    const core::json::ReadResult read = core::json::read(text);
    check(read.ok == (read.fault == Fault::None), "the reader's result and fault disagree");
    if (!read.ok) {
        checkMessage(read.error);
        check(read.error.rfind("parse error at line ", 0) == 0, "a reader's message names no line", read.error);
        check(read.value.is_null(), "a refused text gives a value");
    }
    if (text.find('\0') != std::string_view::npos) {
        check(read.fault == Fault::Nul, "a text with a byte 0 is not refused for it", read.error);
        return;
    }
    const Json theirs = Json::parse(text.begin(), text.end(), nullptr, false);
    if (theirs.is_discarded()) {
        check(!read.ok, "a text nlohmann-json refuses is read");
        return;
    }
    if (read.ok) {
        check(sameValue(read.value, theirs), "the value read differs from nlohmann-json's", read.value.dump());
        return;
    }
    check(read.fault == Fault::Depth || read.fault == Fault::DuplicateKey || read.fault == Fault::Key,
          "a text nlohmann-json reads is refused for no rule of the reader", read.error);
}

core::ConfigModel startModel()
{
    core::ConfigModel model;
    core::SetDefaults(model);
    model.sourceName[0] = "kept";
    model.sourceName[9] = "Ten\\";
    model.displayBrightness = 160;
    return model;
}

// An accepted model's export reads back, into a model of other values, to the same image and text.
void checkRoundTrip(const core::ConfigModel& accepted)
{
    const std::string text = tf::exportText(accepted);
    core::ConfigModel reread; // all zeros
    const tf::TextResult again = tf::importText(text, reread);
    check(again.ok, "an export of an accepted model is refused", again.error);
    check(tf::exportText(reread) == text, "an export read back exports to another text");
    core::ConfigModel a = accepted;
    core::ConfigModel b = reread;
    core::FillSDdata(a);
    core::FillSDdata(b);
    check(a.configImage == b.configImage, "an export read back gives another image");
}

void checkRefusal(const tf::TextResult& result, const core::ConfigModel& model, const core::ConfigModel& before)
{
    checkMessage(result.error);
    const std::string differences = testsupport::savedDifferences(model, before);
    check(differences.empty(), "a refusal changed the model", differences);
}

void checkImport(const std::string& text)
{
    core::ConfigModel model = startModel();
    const core::ConfigModel before = model;
    const tf::TextResult result = tf::importText(text, model);
    if (!result.ok)
        return checkRefusal(result, model, before);
    checkRoundTrip(model);
}

// The text's first 16 lines, split at each newline (after a last newline, an
// empty line too), so that one input costs little.
std::vector<std::string> firstLines(const std::string& text)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start <= text.size() && lines.size() < 16) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

void checkEdits(const std::string& text)
{
    const std::vector<std::string> assignments = firstLines(text);
    core::ConfigModel model = startModel();
    const core::ConfigModel before = model;
    const tf::TextResult result = tf::setSettings(model, assignments);
    if (!result.ok)
        return checkRefusal(result, model, before);
    checkRoundTrip(model);
}

// The same lines as a text of the line form (--set-from), read by the one
// reader of the command: each line is an assignment, nothing, or one short
// line of error naming its line; applied together they are taken or refused
// as a whole, and an accepted model's own lines apply again to the same lines.
void checkLines(const std::string& text)
{
    std::string firstText;
    for (const std::string& written : firstLines(text))
        firstText += written + "\n";
    tf::AssignmentLines read;
    const tf::TextResult parsed = tf::readAssignmentLines(firstText, read);
    check(read.assignments.size() == read.lines.size(), "an assignment without its line");
    if (!parsed.ok) {
        checkMessage(parsed.error);
        check(parsed.line >= 1 && parsed.line <= 16, "a refused line out of the text's lines", std::to_string(parsed.line));
    }
    core::ConfigModel model = startModel();
    const core::ConfigModel before = model;
    const tf::TextResult result = tf::setSettingValues(model, firstText);
    check(parsed.ok || !result.ok, "lines the reader refuses are applied", parsed.error);
    if (!result.ok)
        return checkRefusal(result, model, before);
    checkRoundTrip(model);
    const std::string shown = tf::exportLines(model);
    core::ConfigModel reapplied = startModel();
    const tf::TextResult reread = tf::setSettingValues(reapplied, shown);
    check(reread.ok, "an accepted model's lines are refused", reread.error);
    check(tf::exportLines(reapplied) == shown, "an accepted model's lines give other lines");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    checkReader(text);
    checkImport(text);
    checkEdits(text);
    checkLines(text);
    return 0;
}
