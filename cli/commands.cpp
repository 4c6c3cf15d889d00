#include "cli/commands.h"

#include "calc/fault.h"

namespace cievka::cli {

CommandOutput FaultOutput(const char* faultText) {
    return CommandOutput{{}, std::string(kProgramName) + ": " + faultText + "\n", kExitFault};
}

std::string Render(const Report& report, Format format) {
    switch (format) {
    case Format::Text:
        return RenderText(report);
    case Format::Csv:
        return RenderCsv(report);
    case Format::Json:
        return RenderJson(report);
    }
    return {};
}

CommandOutput RunCommand(const Invocation& invocation) {
    // Every command catches its own faults; this is the last line for anything they let pass.
    try {
        return std::visit(
            [&](const auto& request) -> CommandOutput {
                using R = std::decay_t<decltype(request)>;
                if constexpr (std::is_same_v<R, CoilRequest>)
                    return RunCoil(request, invocation.format);
                else if constexpr (std::is_same_v<R, TableRequest>)
                    return RunTable(request, invocation.format);
                else
                    return RunWinding(request, invocation.format);
            },
            invocation.request);
    } catch (const CalcFault& fault) {
        return FaultOutput(fault.what());
    }
}

} // namespace cievka::cli
