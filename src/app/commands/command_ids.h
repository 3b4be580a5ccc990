#pragma once

// Command identifiers of the program. The numbers are the ones the plan's earlier builds used for
// their menus, buttons and accelerators; language modules and saved toolbar layouts refer to them,
// so they stay as they are.
namespace Cmd {
// Application
constexpr int FileNew = 57600;
constexpr int FileOpen = 57601;
constexpr int FileMruFirst = 57616; // recent files 1..16
constexpr int FileMruLast = 57631;
constexpr int AppAbout = 57664;
constexpr int AppExit = 57665;
constexpr int HelpFinder = 57667;
constexpr int Help = 57670;
constexpr int Tutorial = 32841;
constexpr int TipOfTheDay = 32832;
constexpr int HintsAndTips = 32833;
// Document
constexpr int FileSave = 57603;
constexpr int FileSaveAs = 57604;
constexpr int FileRestoreVersion = 32900; // new here: no earlier build had it
constexpr int Properties = 32787;
constexpr int PrepareReport = 32783;
constexpr int ArrangeDeadlines = 32805;
constexpr int Find = 32813;
constexpr int FindNext = 32814;
constexpr int TransparentCategories = 32815;
constexpr int LowPriorityTasks = 32825;
constexpr int AutomateReporting = 32812;
constexpr int SummaryPane = 472;
// Active view
constexpr int Add = 32772;
constexpr int Edit = 32774;
constexpr int Delete = 32776;
constexpr int Undo = 57643;
constexpr int Redo = 57644;
constexpr int Cut = 57635;
constexpr int Copy = 57634;
constexpr int Paste = 57637;
constexpr int Complete = 32806;
constexpr int RebaseEstimate = 32854;
constexpr int Split = 32791;
constexpr int PriorityHigh = 32849;
constexpr int PriorityNormal = 32850;
constexpr int PriorityLow = 32851;
constexpr int Recurring = 32866;
constexpr int SelectAll = 57642;
constexpr int TrackTime = 32860;
constexpr int AdjustStartTime = 32817;
constexpr int AdjustStopTime = 32819;
constexpr int LocateSchedule = 32816;
constexpr int LocateCategory = 32807;
constexpr int Import = 32842;
constexpr int Export = 32843;
constexpr int Holiday = 32802;
constexpr int DayPrevious = 32836;
constexpr int DayNext = 32837;
constexpr int DayToday = 32838;
constexpr int RecurringTasks = 32839;
constexpr int RescheduleTomorrow = 32829;
// Frame
constexpr int ViewCalendar = 32800;
constexpr int ViewCategories = 32852;
constexpr int ViewDailyPlan = 32853;
constexpr int ViewMoods = 32857;
constexpr int ViewStandardBar = 59392;
constexpr int ViewStatusBar = 59393;
constexpr int ViewViewBar = 32827;
constexpr int ViewSearchBar = 32826;
constexpr int ViewStatusFilter = 32822;
constexpr int ViewDateFilter = 32861;
constexpr int BackToAllTasks = 32869;
constexpr int Options = 32777;
constexpr int CustomizeReports = 32808;
constexpr int CustomizeTemplates = 32809;
constexpr int CustomizeExports = 32844;
constexpr int CustomizeImports = 32845;
constexpr int HomePage = 32790;
constexpr int TrayRestore = 32810;
constexpr int TrayExit = 32811;
constexpr int PaneCycle = 32828;
// The framework's pane switching (F6 / Shift+F6)
constexpr int NextPane = 57680;
constexpr int PrevPane = 57681;
} // namespace Cmd
