/*
 * Turns prepared XMLFILE and TEXTFILE lines into a single step and runs it through RunSteps. The
 * step's count is returned, and the bytes it took out come back through `removed`. The field
 * layout is read here; the cutting itself is the step's work.
 */
#include "plugins/PlugInTextCommands.h"

#include <string>
#include <vector>

#include "plugins/PlugInLine.h"
#include "text/TextCodec.h"

namespace kw {
namespace {

// One step runs as a one-element span, so it takes the same path through RunSteps as a list of
// steps.
double RunCut(Session& ctx, Step step, double& removed) {
    const StepsOutcome outcome = RunSteps(ctx, {&step, 1});
    removed = outcome.removed;
    return outcome.count;
}

}  // namespace

double DeleteXML(Session& ctx, std::string_view line, double& removed, std::string_view name,
                 XmlCount mode) {
    const std::vector<std::string> fields = LineFields(line);
    return RunCut(ctx,
                  XmlStep{.path = std::string(Field(fields, 1)),
                          .tag = std::string(Field(fields, 2)),
                          .count = mode,
                          .owner = std::string(name)},
                  removed);
}

double DeletePlugInText(Session& ctx, std::string_view line, double& removed,
                        std::string_view name) {
    // The fields are file, text and an optional case flag; a missing field reads as "" through
    // Field.
    const std::vector<std::string> fields = LineFields(line);
    const std::string_view text = Field(fields, 2);
    // The text splits at its first star, so "<a>*</a>" gives begin "<a>" and end "</a>". Without a
    // star the whole text is the begin and the end stays empty. A third field equal to
    // NONCASESENSITIVE, in any case, turns on case-insensitive matching.
    const std::size_t star = text.find('*');
    return RunCut(
        ctx,
        TextCutStep{.path = std::string(Field(fields, 1)),
                    .begin = std::string(text.substr(0, star)),
                    .end = std::string(star == std::string_view::npos ? std::string_view()
                                                                      : text.substr(star + 1)),
                    .ignoreCase = UpperCase(Field(fields, 3)) == "NONCASESENSITIVE",
                    .owner = std::string(name)},
        removed);
}

}  // namespace kw
