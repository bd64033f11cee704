#include "cli/settings_commands.h"

#include "cli/run_services.h"
#include "cli/usage_text.h"
#include "text/command_texts.h"

#include "cli/settings_messages.h"
#include "cli/text_commands.h"
#include "core/config_file.h"
#include "core/config_text.h"
#include "core/line_form.h"
#include "core/setting_edits.h"
#include "text/message_text.h"
#include "core/output_file.h"
#include "text/command_texts.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <ostream>
#include <sstream>
#include <thread>

namespace cli {
namespace {

namespace tf = core::textform;
using Json = core::json::Value;

// The files of a call: FILE and those after it.
std::vector<std::string> filesOf(const Options& options)
{
    std::vector<std::string> files{options.path};
    files.insert(files.end(), options.morePaths.begin(), options.morePaths.end());
    return files;
}

// JSON text with DEL and the C1 controls, which nlohmann-json writes as they
// are, as \u escapes: the same value, and nothing a terminal acts on.
std::string withoutControls(const std::string& json)
{
    static const char hex[] = "0123456789abcdef";
    std::string out;
    out.reserve(json.size());
    for (std::size_t i = 0; i < json.size(); ++i) {
        const auto b = static_cast<unsigned char>(json[i]);
        const auto next = i + 1 < json.size() ? static_cast<unsigned char>(json[i + 1]) : 0;
        if (b == 0x7F) {
            out += "\\u007f";
        } else if (b == 0xC2 && next >= 0x80 && next <= 0x9F) {
            out += "\\u00";
            out += hex[next >> 4];
            out += hex[next & 0xF];
            ++i;
        } else {
            out += json[i];
        }
    }
    return out;
}

// A value as --get prints it: a string without quotes, anything else as
// JSON, a group over several lines only where it is the one value asked.
// A name's control characters are written \xHH, as its bytes that are not
// UTF-8 and its backslashes (\\) already are in the text form.
std::string valueText(const Json& value, bool alone)
{
    if (value.is_string())
        return text::messageText(value.get<std::string>(), text::wholeText, text::Backslashes::Keep);
    return withoutControls(value.is_structured() && alone ? value.dump(2) : value.dump());
}

// A field of --get's table: RFC 4180 quoting for csv (a field with a comma,
// a double quote or a line break in double quotes, its quotes doubled); tsv
// fields as they are, which hold no tab or line break (they are escaped).
std::string tableField(const std::string& field, bool csv)
{
    if (!csv || field.find_first_of(",\"\r\n") == std::string::npos)
        return field;
    std::string quoted = "\"";
    for (char c : field)
        quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
    return quoted + "\"";
}

// Where each assignment comes from: a line of a --set-from file, or the
// command line's --set (an empty source).
struct Origin {
    std::string source;
    int line = 0;
};

// "FILE: changes.txt, line 4: KEY: ..." for a refusal.
std::string refusal(const std::string& file, const std::vector<Origin>& origins, const tf::TextResult& result,
                    int language)
{
    std::string line = std::string(programName) + ": " + inputName(file, language) + ": ";
    if (result.assignment >= 0 && static_cast<std::size_t>(result.assignment) < origins.size()
        && !origins[static_cast<std::size_t>(result.assignment)].source.empty()) {
        const Origin& origin = origins[static_cast<std::size_t>(result.assignment)];
        line += says::atLine(origin.source, origin.line, language) + ": ";
    }
    return line + tf::refusalMessage(result, language) + '\n';
}

// The assignments of --set-from (in the order given) and of --set, with
// where each comes from. Returns the exit status; a failure is said on `err`.
int readAssignments(const Options& options, std::vector<tf::Assignment>& assignments, std::vector<Origin>& origins,
                    std::ostream& err)
{
    if (std::count(options.assignmentFiles.begin(), options.assignmentFiles.end(), "-") > 1) {
        err << programName << ": " << says::standardInputTwice(messageLanguage(options)) << '\n' << usageLine(messageLanguage(options)) << '\n';
        return exitUsage;
    }
    for (const std::string& file : options.assignmentFiles) {
        const std::string source = file == "-" ? says::standardInput(messageLanguage(options)) : text::messageFileName(file);
        std::string text;
        std::string reason;
        int status = exitDone;
        if (!readText(file, text, reason, status, messageLanguage(options))) {
            err << programName << ": " << says::cannotRead(source, reason, messageLanguage(options)) << '\n';
            return status;
        }
        tf::AssignmentLines lines;
        const tf::TextResult read = tf::readAssignmentLines(text, lines);
        if (!read.ok) {
            const int language = messageLanguage(options);
            err << programName << ": "
                << core::json::oneLine(says::atLine(source, read.line, language) + ": "
                                       + (read.refusal ? text::commandMessage(*read.refusal, language, read.values)
                                                       : read.error))
                << '\n';
            return exitRefused;
        }
        for (std::size_t n = 0; n < lines.assignments.size(); ++n) {
            assignments.push_back(std::move(lines.assignments[n]));
            origins.push_back(Origin{source, lines.lines[n]});
        }
    }
    for (const std::string& word : options.assignments) {
        tf::Assignment assignment;
        tf::wordAssignment(word, assignment); // the parser took only words with '='
        assignments.push_back(std::move(assignment));
        origins.emplace_back();
    }
    return exitDone;
}

// What changing one file gave: its exit status and its messages, or that
// another program held it (`busy`, when not waited for).
struct FileOutcome {
    int status = exitDone;
    std::string messages;
    bool busy = false;
};

// Changes one file: locked from before the read until after the write, so
// that a second --set on the same file waits and keeps this one's change.
// Waits `wait` for another holder of the lock. With -o, `target` may not be
// `file` itself (by any name): the input is only changed in place without -o.
FileOutcome setOne(const std::string& file, const std::string& target, bool toOut, const core::ConfigModel& start,
                   const tf::SettingEdits& edits, const std::vector<Origin>& origins, std::chrono::milliseconds wait,
                   int language)
{
    FileOutcome outcome;
    std::ostringstream err;
    core::FileLock lock;
    const core::OutputResult locked = core::lockOutputFile(target, lock, wait);
    if (!locked.ok && locked.error == EWOULDBLOCK && wait.count() == 0) {
        outcome.busy = true;
        return outcome;
    }
    if (!locked.ok) {
        err << programName << ": "
            << text::commandMessage(text::CommandText::CannotSave, language,
                                    {text::messageFileName(target), outputFailureMessage(locked, language)})
            << '\n';
        outcome.status = outputStatus(locked);
    } else {
        core::ConfigModel model = start;
        outcome.status = reportLoadFailure(core::loadConfigFile(file, model), file, language, err);
        if (outcome.status == exitDone)
            outcome.status = loadSiteDetails(file, model, err, language);
        if (outcome.status == exitDone) {
            const tf::TextResult applied = tf::applySettings(model, edits);
            if (!applied.ok) {
                err << refusal(file, origins, applied, language);
                outcome.status = exitRefused;
            } else {
                outcome.status = saveChangedModel(target, model, toOut ? file : std::string(), err, &lock, language);
                if (outcome.status == exitDone || outcome.status == exitUnconfirmed)
                    outcome.status = std::max(outcome.status, saveSiteDetails(target, model, err, &lock, language));
            }
        }
    }
    outcome.messages = err.str();
    return outcome;
}

// Runs `work` for each of `count` files, several at once: most of a save is
// waiting for the disk, and waits of several files overlap.
template <typename Work>
void forEachFile(std::size_t count, Work work)
{
    constexpr std::size_t mostThreads = 8;
    const std::size_t threads = std::min(count, mostThreads);
    if (threads <= 1) {
        for (std::size_t i = 0; i < count; ++i)
            work(i);
        return;
    }
    std::atomic<std::size_t> next{0};
    std::vector<std::thread> pool;
    pool.reserve(threads);
    for (std::size_t t = 0; t < threads; ++t)
        pool.emplace_back([&] {
            for (std::size_t i = next++; i < count; i = next++)
                work(i);
        });
    for (std::thread& thread : pool)
        thread.join();
}

} // namespace

int runGet(const Options& options, std::ostream& out, std::ostream& err)
{
    const std::vector<std::string> files = filesOf(options);
    const core::ConfigModel start = startupModel(options.language);
    const int language = messageLanguage(options);
    // Every key is checked before a file is read: a key one file lacks, they all lack.
    std::vector<std::string> refused;
    for (const std::string& key : options.keys) {
        Json value;
        const tf::TextResult got = tf::getValue(start, key, value);
        if (!got.ok)
            refused.push_back(tf::refusalMessage(got, language));
    }
    if (!refused.empty()) {
        for (const std::string& file : files)
            for (const std::string& error : refused)
                err << programName << ": " << inputName(file, language) << ": " << error << '\n';
        return exitRefused;
    }
    const bool several = files.size() > 1 || options.withFileName;
    const bool alone = !several && options.keys.size() == 1;
    const bool table = options.format == "csv" || options.format == "tsv";
    const bool csv = options.format == "csv";
    const std::string separator = csv ? "," : "\t";
    const std::string rowEnd = csv ? "\r\n" : "\n";
    int status = exitDone;
    Json document = Json::object();
    std::string text;
    if (table) {
        text = tableField("file", csv);
        for (const std::string& key : options.keys)
            text += separator + tableField(text::messageText(key, text::wholeText), csv);
        text += rowEnd;
    }
    for (const std::string& file : files) {
        core::ConfigModel model = start;
        int loaded = reportLoadFailure(core::loadConfigFile(file, model), file, language, err);
        if (loaded == exitDone)
            loaded = loadSiteDetails(file, model, err, language);
        status = std::max(status, loaded);
        if (loaded != exitDone)
            continue;
        // One reading of the file for all its keys.
        std::vector<Json> got;
        tf::getValues(model, options.keys, got);
        if (table) {
            text += tableField(text::messageFileName(file), csv);
            for (const Json& value : got)
                text += separator + tableField(valueText(value, false), csv);
            text += rowEnd;
            continue;
        }
        Json values = Json::object();
        for (std::size_t k = 0; k < got.size(); ++k) {
            if (options.jsonFormat)
                values[options.keys[k]] = std::move(got[k]);
            else
                text += (several ? text::messageFileName(file) + ": " : std::string()) + valueText(got[k], alone) + '\n';
        }
        if (several)
            document[text::messageFileName(file)] = std::move(values);
        else
            document = std::move(values);
    }
    if (!options.jsonFormat)
        out << text;
    else if (status == exitDone || several)
        out << withoutControls(document.dump(2)) << '\n';
    return status;
}

int runSet(const Options& options, std::ostream&, std::ostream& err)
{
    std::vector<tf::Assignment> assignments;
    std::vector<Origin> origins;
    if (const int status = readAssignments(options, assignments, origins, err))
        return status;
    const std::vector<std::string> files = filesOf(options);
    // Checked once: a key or value refused here is refused for every file.
    tf::SettingEdits edits;
    const tf::TextResult decoded = tf::decodeSettings(assignments, edits);
    if (!decoded.ok) {
        for (const std::string& file : files)
            err << refusal(file, origins, decoded, messageLanguage(options));
        return exitRefused;
    }
    const core::ConfigModel start = startupModel(options.language);
    // Many files of one folder: it is searched for leftovers of killed saves once.
    const core::LeftoverSearchOnce searchOnce;
    std::vector<FileOutcome> outcomes(files.size());
    auto setFile = [&](std::size_t i, std::chrono::milliseconds wait) {
        const std::string& target = options.outPath.empty() ? files[i] : options.outPath;
        outcomes[i] = setOne(files[i], target, !options.outPath.empty(), start, edits, origins, wait,
                             messageLanguage(options));
    };
    // The files another program is saving (another --set over the same
    // files) come last, when it is most likely done with them.
    forEachFile(files.size(), [&](std::size_t i) { setFile(i, std::chrono::milliseconds(0)); });
    std::vector<std::size_t> busy;
    for (std::size_t i = 0; i < files.size(); ++i)
        if (outcomes[i].busy)
            busy.push_back(i);
    forEachFile(busy.size(), [&](std::size_t k) { setFile(busy[k], core::FileLock::defaultWait); });
    int status = exitDone;
    for (const FileOutcome& outcome : outcomes) {
        err << outcome.messages;
        status = std::max(status, outcome.status);
    }
    return status;
}

} // namespace cli
