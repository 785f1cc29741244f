#include "terminal/shownScreen.h"

#include "terminal/sizeProblem.h"

#include <algorithm>
#include <utility>
#include <variant>

namespace terminal {

std::vector<TerminalMode> modesTurnedOn(const TerminalCapabilities& capabilities,
                                        bool reportMouse) {
    const TerminalModes terminalModes = readTerminalModes(reportMouse);
    std::vector<TerminalMode> modes;
    for (const TerminalMode* mode : terminalModes.inOrder()) {
        modes.push_back(*mode);
    }
    modes.push_back(
        {capabilities[Capability::autoMarginsOff], capabilities[Capability::autoMarginsOn]});
    modes.push_back(
        {capabilities[Capability::keypadTransmit], capabilities[Capability::keypadLocal]});
    return modes;
}

// The steps in the order in which restoring undoes them last to first: the scroll region set
// back first, the attributes reset last.
ShownScreen::ShownScreen(const TerminalCapabilities& capabilities, RestoreList& restoreList)
    : encoder(capabilities), restore(restoreList),
      attributesStep(restore.add(capabilities[Capability::resetAttributes])),
      alternateSetStep(restore.add(capabilities[Capability::exitAlternateSet])),
      cursorStep(restore.add(capabilities[Capability::showCursor])),
      regionStep(restore.add(encoder.wholeRegionBytes())) {}

void ShownScreen::noteChanges() {
    const TerminalChanges changes = encoder.changes();
    const std::pair<bool, RestoreList::Step> steps[] = {
        {changes.attributes, attributesStep},
        {changes.alternateSet, alternateSetStep},
        {changes.cursorHidden, cursorStep},
        {changes.scrollRegion, regionStep},
    };
    for (const auto& [changed, step] : steps) {
        if (changed) {
            restore.made(step);
        }
    }
}

void ShownScreen::cleared() {
    encoder.encodeClear();
    restore.made(attributesStep);
}

void ShownScreen::redraw(int width, int height) {
    drafts.clear();
    sent = nullptr;
    // A scroll region is set back to the whole terminal, so it must know its new height, and
    // an erase reaches its right edge.
    encoder.setWidth(width);
    encoder.setHeight(height);
    restore.setUndo(regionStep, encoder.wholeRegionBytes());
    small = !sizeFits(width, height);
    if (small) {
        encoder.encodeNotice("lectern: " + sizeProblem(width, height), width);
    } else {
        encoder.setRowsShown(std::min(height, console::rowCount));
        encoder.encodeRedraw();
    }
    restore.made(attributesStep);
}

const std::string& ShownScreen::frame(const console::Screen& screen) {
    if (!small) {
        encoder.encodeFrame(screen);
    }
    noteChanges();
    return encoder.output();
}

void ShownScreen::drawAhead(const console::Screen& shown, std::span<const std::string_view> keys,
                            const console::FrameOfKey& frameOf,
                            const std::function<bool()>& mayGoOn) {
    if (small || !encoder.beginDraft(shown)) {
        return;
    }
    // Room for every key at once: a draft holds all that the encoder knows of the terminal,
    // and growing the list key by key would hold two lists of them at its peak.
    drafts.reserve(keys.size());
    for (const std::string_view key : keys) {
        if (!mayGoOn()) {
            return;
        }
        const KeyString keyString(key);
        const console::Screen drafted = frameOf(keyString);
        drafts.push_back(KeyDraft{keyString, encoder.endDraft(drafted)});
    }
}

const std::string* ShownScreen::draftFor(const console::Input& input) {
    const KeyString* key = std::get_if<KeyString>(&input);
    if (key == nullptr) {
        return nullptr;
    }
    for (KeyDraft& drafted : drafts) {
        if (drafted.key == *key) {
            sent = &drafted;
            return &drafted.draft.bytes;
        }
    }
    return nullptr;
}

void ShownScreen::inputTaken() {
    if (sent != nullptr) {
        encoder.adoptDraft(std::move(sent->draft));
        // Undone if the run ends before the viewer has drawn the key's frame itself.
        noteChanges();
        sent = nullptr;
    }
    drafts.clear();
}

} // namespace terminal
