#pragma once

class QWidget;

namespace Pindeck {

class TeachingTip;

// The main page's two teaching tips, made when first needed.
struct MainTips {
    // "Choose a profile", shown after first-time setup beside the profile list.
    static TeachingTip* MakeFirstTimeTip(QWidget* page);
    // "Delete all data?", with the action button that deletes everything.
    static TeachingTip* MakeDeleteAllTip(QWidget* page);
    // Points `tip` at `target` and opens it; with `closeAfterMs`, closes it again after that.
    static void OpenAt(TeachingTip* tip, QWidget* target, int closeAfterMs = 0);
};

}  // namespace Pindeck
