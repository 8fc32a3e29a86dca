#pragma once
// Every command id of the program, under its documented number. wx refuses window and menu ids
// of 32767 and above, so each number maps to the id wx uses through WxId(); menus, toolbars, the
// view, window.external and tests all go through this table. Values are never renumbered.

namespace cmd {

enum : int {
    // Study
    ID_BROWSE_WORDS = 32775,
    ID_LEARN_NEW_WORDS = 32776,
    ID_REVIEW_WORDS = 32777,
    ID_SELECT_BOOK = 32779,
    ID_BOOK_MANAGEMENT = 32780,
    ID_ENTER_MINI_MODE = 32814,
    ID_APP_EXIT = 57665,
    // Test
    ID_TEST_CN_TO_EN = 32818,
    ID_TEST_EN_TO_CN = 32819,
    ID_TEST_PRON_TO_CN = 32820,
    ID_TEST = 32830,
    ID_DRILL_ANTONYM = 32808,
    ID_DRILL_ANALOGY = 32807,
    ID_DRILL_SENTENCE = 32809,
    ID_DRILL = 32856,
    ID_SAMPLE_QUESTION_FILTER = 32844,
    // Action
    ID_PREVIOUS_WORD = 32782,
    ID_NEXT_WORD = 32783,
    ID_AUTO_NAVIGATION = 32784,
    ID_SEARCH_WORD = 32785,
    ID_HISTORY_BACKWARD = 32786,
    ID_HISTORY_FORWARD = 32787,
    ID_DECREASE_DIFFICULTY = 32800,
    ID_FILTER = 32802,
    ID_NEW_WORD = 32805,
    ID_INCREASE_DIFFICULTY = 32806,
    ID_PRONOUNCE = 32815,
    ID_OPTIONS = 32816,
    ID_RANDOM_SEQUENCE = 32836,
    ID_REBUILD_SEQUENCE = 32837,
    ID_DELETE_WORD = 40001,
    ID_SEARCH_BOX = 32831,
    ID_INTERVAL_SLIDER = 32840,
    ID_DELAYED_EXPLANATION = 32841,
    // Toolbars
    ID_TOOLBAR_TASK = 32832,
    ID_TOOLBAR_NAVIGATION = 32833,
    ID_TOOLBAR_SEARCH = 32834,
    ID_TOOLBAR_CUSTOMIZE = 32835,
    ID_TOOLBAR_MISC = 32838,
    // Window display settings
    ID_DISPLAY_KESTRONE = 32845,
    ID_DISPLAY_MODE = 32846,
    ID_DISPLAY_MWDICT = 32847,
    ID_DISPLAY_MWTHES = 32848,
    ID_DISPLAY_REDBOOK = 32849,
    ID_DISPLAY_FREQUENCE = 32850,
    ID_DISPLAY_RAINBOW = 32851,
    ID_DISPLAY_TAISHA = 32852,
    ID_DISPLAY_BARRON = 32853,
    ID_DISPLAY_SAMPLE_QUESTION = 32854,
    ID_DISPLAY_MEMAID = 32855,
    // WordLib
    ID_REDBOOK = 32793,
    ID_FREQUENCE = 32794,
    ID_TAISHA = 32796,
    ID_BARRON = 32797,
    ID_RAINBOW = 32842,
    ID_SAMPLE_QUESTION = 32843,
    // Dictionary
    ID_DREYE = 40002,
    ID_MWDICT = 32773,
    ID_MWTHES = 32774,
    ID_MEMAID_FILTER = 32788,
    ID_MEMAID = 32789,
    ID_DOWNLOAD = 32792,
    // Help
    ID_VISIT_WEBSITE = 32772,
    ID_HELP_CONTENT = 32813,
    ID_APP_ABOUT = 57664,
};

/// The id wx accepts for a documented command or control number.
int WxId(int specId);
/// The documented number of a wx id made by WxId(); ids that WxId() leaves alone come back unchanged.
int SpecId(int wxId);

} // namespace cmd
