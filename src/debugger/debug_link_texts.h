// The notices the debug link shows in the status line.
#pragma once

#include <cstdint>
#include <string>

namespace zt {

// Resync's notices bear these texts out; the others stand as written, with only their endings
// telling whether the command was abandoned or the target stays stopped.
inline constexpr const char* kNoEcho = "No echo from the target: debugger command abandoned.";
inline constexpr const char* kStalled = "The target stopped sending: debugger command abandoned.";
inline constexpr const char* kStacksStalled =
    "The target's stacks reply kept stalling: debugger command abandoned.";
inline constexpr const char* kCancelled = "Debugger command cancelled.";
// This text and kRunRefused share the refusal and differ only in what follows it: an abandoned
// command, or a target that stays stopped.
inline constexpr const char* kRefused =
    "The serial port refused the data: debugger command abandoned.";
inline constexpr const char* kRunRefused =
    "The serial port refused the data: the target stays stopped.";
inline constexpr const char* kStrayBytes =
    "Lost step with the target: bytes came that belong to no command.";
inline constexpr const char* kExtraBytes =
    "Lost step with the target: more bytes came than the reply holds; debugger command "
    "abandoned.";
// Resync shows this after its last attempt failed, and reports it when a drain was cancelled or
// the port went away.
inline constexpr const char* kNoAnswer =
    "Lost step with the target: its monitor does not answer; debugger command abandoned. Try "
    "again, or reset the target.";
// Resync shows this only when troubleShown_ was set, so a quiet resync that succeeds shows nothing
// at all.
inline constexpr const char* kBackInStep = "Back in step with the target.";

// A wrong echo: the byte sent and the byte that came back.
std::string WrongEchoText(std::uint8_t sent, std::uint8_t echo);

}  // namespace zt
