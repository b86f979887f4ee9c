// The command table: every command of the program with its caption, keys, hint and icon.
#include "util/ui/command_registry.h"

namespace zt {

namespace {

// There is one row per command: Id, caption, keys, hint and icon theme name. The last four rows
// add DebuggerPage scope, and rows without a scope take Window. A Shortcut string may list several
// keys separated by "; ", so ZoomIn answers both Ctrl++ and Ctrl+=, with the first shown in menus.
// F9 and F10 occur twice: as window shortcuts for CompileTop and LoadRam, and as page keys for
// RunToBreak and Run. The registry keeps the page keys apart, so only the page's key hook sees
// them. An empty hint makes the registry use the caption without " ...".
constexpr TCommandInfo kCommands[] = {
    {TCommand::Open, "Open ...", "Ctrl+O", "Open an Existing File", "document-open"},
    {TCommand::NewForth, "New ZT4 File", "Ctrl+N", "Create a New ZT4 Source File", "document-new"},
    {TCommand::NewPasm, "New Pasm File", "", "", "text-x-generic"},
    {TCommand::Save, "Save", "Ctrl+S", "Save the Current File", "document-save"},
    {TCommand::SaveAs, "Save As ...", "", "", "document-save-as"},
    {TCommand::SaveAll, "Save All", "", "Save all Changed Files", "document-save-all"},
    {TCommand::Close, "Close", "", "", "document-close"},
    {TCommand::CloseAll, "Close All", "", "", "tab-close-other"},
    {TCommand::Undo, "Undo", "Ctrl+Z", "Undo Last Edit", "edit-undo"},
    {TCommand::Redo, "Redo", "Ctrl+Y", "Redo Last Undo", "edit-redo"},
    {TCommand::Cut, "Cut", "Ctrl+X", "Cut the Selected Text to the Clipboard", "edit-cut"},
    {TCommand::Copy, "Copy", "Ctrl+C", "Copy the Selected Text to the Clipboard", "edit-copy"},
    {TCommand::Paste, "Paste", "Ctrl+V", "Paste the Selected Text from the Clipboard",
     "edit-paste"},
    {TCommand::Delete, "Delete", "", "Delete the Selected Text", "edit-delete"},
    {TCommand::SelectAll, "Select All", "Ctrl+A", "Select All Text", "edit-select-all"},
    {TCommand::Find, "Find and Replace", "Ctrl+F", "Find and Replace Text", "edit-find"},
    {TCommand::FindNext, "Find Next", "F3", "Find Next", "go-down-search"},
    {TCommand::GotoLine, "Go to Line ...", "Ctrl+G", "Go to a Line by its Number", "go-jump"},
    {TCommand::ZoomIn, "Zoom In", "Ctrl++; Ctrl+=", "Larger Text in the Editors", "zoom-in"},
    {TCommand::ZoomOut, "Zoom Out", "Ctrl+-", "Smaller Text in the Editors", "zoom-out"},
    {TCommand::ZoomReset, "Reset Zoom", "Ctrl+0", "The Editors' Text at its Usual Size",
     "zoom-original"},
    {TCommand::SchemeAutomatic, "Colours as the Desktop's", "", "Light or Dark as the Desktop is",
     "preferences-desktop-color"},
    {TCommand::SchemeLight, "Light Colours", "", "The Light Colour Scheme", "weather-clear"},
    {TCommand::SchemeDark, "Dark Colours", "", "The Dark Colour Scheme", "weather-clear-night"},
    {TCommand::GotoDefinition, "Goto Definition", "Ctrl+D", "", "go-jump-definition"},
    {TCommand::FindReferences, "Find References", "Shift+F12",
     "List Every Use of the Word at the Caret", "edit-find"},
    {TCommand::OpenProject, "Open Existing Project ...", "", "", "project-open"},
    {TCommand::OpenRecentProject, "Open Recent Project", "", "", "document-open-recent"},
    {TCommand::SaveProject, "Save Project", "", "", "document-save"},
    {TCommand::SaveProjectAs, "Save Project As ...", "", "", "document-save-as"},
    {TCommand::RestoreLibrary, "Restore Library Files", "", "", "document-revert"},
    {TCommand::LibraryFiles, "Library Files ...", "", "List, Add and Restore Library Files",
     "folder-library"},
    {TCommand::RefreshSyntax, "Refresh Syntax", "", "Refresh Syntax Colours", "view-refresh"},
    {TCommand::CompileTop, "Compile Top Project File", "F9", "Compile the Top Project File",
     "run-build"},
    {TCommand::Build, "Build", "Ctrl+F9", "Compile and Build the Image with the Spin Compiler",
     "run-build-install"},
    {TCommand::LoadRam, "Load RAM", "F10", "Build and Load the Image into the Board's RAM",
     "media-playback-start"},
    {TCommand::LoadEeprom, "Load EEPROM", "F11", "Build and Load the Image into the Board's EEPROM",
     "media-flash"},
    {TCommand::ToolSettings, "Build and Load Settings ...", "",
     "The Spin Compiler, the Loader and the Top Object", "configure"},
    {TCommand::SetTopFile, "Set as Top Project File", "", "", "go-top"},
    {TCommand::QuickHelp, "Show Quick Help", "Ctrl+F1", "", "help-contextual"},
    {TCommand::Exit, "Exit Zenthra", "", "", "application-exit"},
    {TCommand::EditorHelp, "Editor Help", "", "Get Help on Editor", "help-contents"},
    {TCommand::ContextHelp, "Help", "F1", "Help on the Word at the Caret or on this Page",
     "help-contextual"},
    {TCommand::CompilerHelp, "Compiler Help", "", "Get Help on the Compiler", "help-contents"},
    {TCommand::GenerateSpin, "Compile to spin", "", "Compile to spin", "run-build-file"},
    {TCommand::HelpContents, "Contents", "", "The Help's Contents", "help-contents"},
    {TCommand::HelpIndex, "Index", "", "Every Help Page by its Name", "view-list-text"},
    {TCommand::HelpAbout, "About", "", "About Zenthra", "help-about"},
    {TCommand::HelpBack, "Previous Record", "", "Back to the Page Shown Before", "go-previous"},
    {TCommand::HelpForward, "Next Record", "", "Forward Again", "go-next"},
    {TCommand::DebugHelp, "Debugger Help", "", "Help on the Debugger", "help-contents"},
    {TCommand::SerialPort, "Serial Port ...", "", "Edit the settings for the debugging serial port",
     "configure"},
    {TCommand::Connect, "Connect", "", "Connect the Debugger", "network-connect"},
    {TCommand::Disconnect, "Disconnect", "", "Disconnect the Debugger", "network-disconnect"},
    {TCommand::RunInSimulator, "Run in Simulator", "",
     "Run the current output file in the simulator and connect to it", "system-run"},
    {TCommand::ClearTerminal, "Clear Terminal", "", "Clear the Terminal Area.", "edit-clear"},
    {TCommand::SaveTerminal, "Save Terminal ...", "", "Save the Terminal's Text to a File",
     "document-save"},
    {TCommand::StepInto, "Step Into", "F7", "Single Step    F7\rDrill Down if Possible.",
     "debug-step-into", TCommandScope::DebuggerPage},
    {TCommand::StepOver, "Step Over", "F8", "Single Step    F8\rDon't Drill Down.",
     "debug-step-over", TCommandScope::DebuggerPage},
    {TCommand::RunToBreak, "Run to Break", "F9", "Run to Next Breakpoint    F9\rShow Debug Info.",
     "debug-run-cursor", TCommandScope::DebuggerPage},
    {TCommand::Run, "Run", "F10", "Run to Next Breakpoint    F10\rHide Debug Info.", "debug-run",
     TCommandScope::DebuggerPage},
};
// This check runs at compile time and requires row i to carry the command whose enum value is i.
// The registry's action array and Info both index by that value. A moved or missing row therefore
// fails the build here instead of attaching the wrong caption and keys to a command at run time.
constexpr bool InCommandOrder() {
    // For example, swapping the Save and SaveAs rows puts SaveAs, value 4, at index 3, and the
    // loop returns false.
    for (std::size_t i = 0; i < std::size(kCommands); ++i)
        if (static_cast<std::size_t>(kCommands[i].Id) != i) return false;
    // The length must also equal TCommand::Count. The loop alone would accept a table that stops
    // before the last command, leaving later entries of the registry's action array null.
    return std::size(kCommands) == static_cast<std::size_t>(TCommand::Count);
}
// Fails the build, with this message, whenever the table and the enum disagree.
static_assert(InCommandOrder(), "one row per command, in TCommand order");

}  // namespace

// Returns a view over the static array. The rows and their string-literal captions have static
// storage, so the span stays valid for the whole run.
std::span<const TCommandInfo> CommandTable() {
    return kCommands;
}

}  // namespace zt
