// The message sink of the compiler and the assembler, and the located form of a message.
#include "util/comp_status.h"

namespace zt {

// A message whose handler is empty goes to OnMessage in its fallback form; with neither handler
// set it is dropped, though the callers have already counted it.
void TStatus::Deliver(const Handler& first, const std::string& text,
                      const std::string& fallbackText) {
    if (first)
        first(text);
    else if (OnMessage)
        OnMessage(fallbackText);
}

// Fatal errors count into ErrorCount along with plain errors, and both paths receive the same
// prefixed text.
void TStatus::FatalError(const std::string& text) {
    ++ErrorCount;
    std::string t = "Fatal Error: " + text;
    Deliver(OnFatalError, t, t);
}

void TStatus::Error(const std::string& text) {
    ++ErrorCount;
    std::string t = "Error: " + text;
    Deliver(OnError, t, t);
}

void TStatus::Warning(const std::string& text) {
    ++WarningCount;
    std::string t = "Warning: " + text;
    Deliver(OnWarning, t, t);
}

void TStatus::Hint(const std::string& text) {
    ++HintCount;
    std::string t = "Hint: " + text;
    Deliver(OnHint, t, t);
}

// NewWord and Progress are not counted; their own handler gets the bare text, and only the
// fallback carries the prefix.
void TStatus::NewWord(const std::string& text) {
    Deliver(OnNewWord, text, "New Word: " + text);
}

void TStatus::Progress(const std::string& text) {
    Deliver(OnProgress, text, "Progress: " + text);
}

void TStatus::Message(const std::string& text) {
    if (OnMessage) OnMessage(text);
}

void TStatus::ResetCounts() {
    WarningCount = ErrorCount = HintCount = 0;
}

void TStatus::ClearHandlers() {
    OnNewWord = OnFatalError = OnWarning = OnError = OnHint = OnMessage = OnProgress = nullptr;
}

std::string Located(const std::string& text, int line, const std::string& displayPath) {
    return text + " Line " + std::to_string(line) + " : " + displayPath;
}

}  // namespace zt
