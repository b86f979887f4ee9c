// TStatus: the message sink of every compile stage and of the assembler. Each kind of
// message goes to its own handler, or to OnMessage when that handler is empty; fatal
// errors, errors, warnings and hints are counted whether or not anyone listens.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace zt {

class TStatus {
  public:
    using Handler = std::function<void(const std::string&)>;

    Handler OnNewWord, OnFatalError, OnWarning, OnError, OnHint, OnMessage, OnProgress;

    std::int32_t WarningCount = 0;
    std::int32_t ErrorCount = 0;  // fatal errors and errors together
    std::int32_t HintCount = 0;

    void FatalError(const std::string& text);  // "Fatal Error: " + text
    void Error(const std::string& text);       // "Error: " + text
    void Warning(const std::string& text);     // "Warning: " + text
    void Hint(const std::string& text);        // "Hint: " + text
    void NewWord(const std::string& text);     // fallback "New Word: " + text
    void Progress(const std::string& text);    // fallback "Progress: " + text
    void Message(const std::string& text);
    void ResetCounts();

    // Removes every handler (counters stay).
    void ClearHandlers();

  private:
    void Deliver(const Handler& first, const std::string& text, const std::string& fallbackText);
};

// The located form of a message: text + " Line " + line + " : " + display path.
std::string Located(const std::string& text, int line, const std::string& displayPath);

}  // namespace zt
