// The bash completion as bash runs it on a Tab: the line split into
// COMP_WORDS as bash splits it (at blanks, and at '=' and ':', which are in
// COMP_WORDBREAKS), COMP_CWORD, COMP_LINE and COMP_POINT set, the function
// called, and the line made from each of its answers as readline makes it
// (the text after the last blank, '=' or ':' replaced). Once with Debian's
// bash-completion loaded, as in an interactive shell, once without it.

#include "cli/command_line.h"
#include "core/config_text.h"
#include "support/run_command.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace completion_test {

using testsupport::TempDir;

constexpr const char* bashCompletion = "/usr/share/bash-completion/bash_completion";

// Sources the completion (after bash-completion when `loaded`), then for each
// line given: splits it as bash does, calls _travin_config and prints the
// line with each answer in place of readline's word, then "#".
const char* const completeScript = R"BASH(
loaded=$1 completion=$2
shift 2
if [[ $loaded == yes ]]; then
    source /usr/share/bash-completion/bash_completion || exit 9
    declare -F _init_completion >/dev/null || exit 9
fi
source "$completion" || exit 9
for line in "$@"; do
    COMP_WORDS=()
    for word in $line; do
        # bash's split at the word breaks '=' and ':': a run of them is a word of its own
        while [[ $word =~ ^([^=:]*)([=:]+)(.*)$ ]]; do
            [[ -n ${BASH_REMATCH[1]} ]] && COMP_WORDS+=("${BASH_REMATCH[1]}")
            COMP_WORDS+=("${BASH_REMATCH[2]}")
            word=${BASH_REMATCH[3]}
        done
        [[ -n $word ]] && COMP_WORDS+=("$word")
    done
    [[ $line == *' ' ]] && COMP_WORDS+=("")
    COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
    COMP_LINE=$line
    COMP_POINT=${#line}
    COMPREPLY=()
    _travin_config
    # readline's word: what follows the last blank, '=' or ':'
    start=${line%[ =:]*}
    start=${line:0:${#start}+1}
    for reply in "${COMPREPLY[@]}"; do
        printf '%s\n' "$start$reply"
    done
    echo '#'
done
)BASH";

struct Case {
    std::string line;
    std::vector<std::string> lines; // the lines the answers make, in any order
};

class Completion : public testing::TestWithParam<bool> {};

// The keys of --export that begin with `prefix`, as the lines --get offers.
std::vector<std::string> keyLines(const std::string& before, const std::string& prefix, const std::string& after = {})
{
    std::vector<std::string> out;
    for (const std::string& key : core::textform::allKeys())
        if (key.rfind(prefix, 0) == 0)
            out.push_back(before + key + after);
    return out;
}

TEST_P(Completion, AnswersMakeTheLinesAUserExpects)
{
    const bool loaded = GetParam();
    if (loaded && !std::filesystem::exists(bashCompletion))
        GTEST_SKIP() << "bash-completion is not installed";
    TempDir dir;
    std::ofstream(dir.file("site.tvc")) << "x";
    std::ofstream(dir.file("sites.txt")) << "x";

    const std::string p = "travin-config ";
    const std::vector<Case> cases = {
        {p + "--lang=f", {p + "--lang=fr"}},
        {p + "--lang f", {p + "--lang fr"}},
        {p + "--lang=", {p + "--lang=en", p + "--lang=de", p + "--lang=fr", p + "--lang=es"}},
        {p + "--lang ", {p + "--lang en", p + "--lang de", p + "--lang fr", p + "--lang es"}},
        {p + "--lang=x", {}},
        {p + "--diff --format=j", {p + "--diff --format=json"}},
        {p + "--diff --format=", {p + "--diff --format=json", p + "--diff --format=text"}},
        {p + "--diff --format t", {p + "--diff --format text"}},
        // The values the mode takes: --export's are not --diff's.
        {p + "--export --format=", {p + "--export --format=json", p + "--export --format=lines"}},
        {p + "--format l", {p + "--format lines"}},
        {p + "--format t", {p + "--format text", p + "--format tsv"}},
        // --format=... as an option word, too: only what the mode takes.
        {p + "--lint --f", {p + "--lint --files-from", p + "--lint --format=json", p + "--lint --format=text"}},
        {p + "--check --files-from si", {p + "--check --files-from site.tvc", p + "--check --files-from sites.txt"}},
        {p + "--lint --format=json --lang=e", {p + "--lint --format=json --lang=en", p + "--lint --format=json --lang=es"}},
        {p + "--set displayBri", {p + "--set displayBrightness="}},
        {p + "--set displayBrightness=",
         {p + "--set displayBrightness=off", p + "--set displayBrightness=dark", p + "--set displayBrightness=medium",
          p + "--set displayBrightness=bright"}},
        {p + "--set displayBrightness=me", {p + "--set displayBrightness=medium"}},
        {p + "--set=displayBrightness=b", {p + "--set=displayBrightness=bright"}},
        // A value with blanks is quoted as the shell reads it back.
        {p + "--set sources.2.outletAction.0=on",
         {p + "--set sources.2.outletAction.0=on\\ after\\ 0s", p + "--set sources.2.outletAction.0=on\\ after\\ 1s",
          p + "--set sources.2.outletAction.0=on\\ after\\ 2s", p + "--set sources.2.outletAction.0=on\\ after\\ 3s",
          p + "--set sources.2.outletAction.0=on\\ after\\ 4s", p + "--set sources.2.outletAction.0=on\\ after\\ 5s"}},
        {p + "--get sour", keyLines(p + "--get ", "sour")},
        {p + "--get displayBri", {p + "--get displayBrightness"}},
        {p + "--check si", {p + "--check site.tvc", p + "--check sites.txt"}},
        {p + "--check site.", {p + "--check site.tvc"}},
        {p + "--set textRemainTime=fast sit", {p + "--set textRemainTime=fast site.tvc", p + "--set textRemainTime=fast sites.txt"}},
        {p + "--ch", {p + "--check"}},
        // --strict after the modes that take it, and only there.
        {p + "--schema ", {p + "--schema --strict"}},
        {p + "--schema --strict ", {}},
        {p + "--lint --st", {p + "--lint --strict"}},
        {p + "--lint --format=json --st", {p + "--lint --format=json --strict"}},
        {p + "--get --st", {}},
        {p + "--keys ", {}},
    };
    std::vector<std::string> argv{"bash", "-c", completeScript, "complete", loaded ? "yes" : "no", TRAVIN_COMPLETION};
    for (const Case& c : cases)
        argv.push_back(c.line);
    testsupport::CommandSetup setup;
    setup.folder = dir.path().string();
    const testsupport::CommandRun run = testsupport::runCommand(argv, setup);
    ASSERT_EQ(run.exitCode, 0) << run.err;

    std::istringstream out(run.out);
    for (const Case& c : cases) {
        std::vector<std::string> made;
        for (std::string line; std::getline(out, line) && line != "#";)
            made.push_back(line);
        std::vector<std::string> expected = c.lines;
        std::sort(made.begin(), made.end());
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(made, expected) << c.line;
    }
}

INSTANTIATE_TEST_SUITE_P(BashCompletion, Completion, testing::Values(true, false),
                         [](const testing::TestParamInfo<bool>& info) {
                             return info.param ? "WithBashCompletion" : "WithoutBashCompletion";
                         });

} // namespace completion_test
