/*
 * Shows the task list in a fixed set of row slots and redraws it whenever a task changes. InitCtrl
 * looks up the controls and has to run before InitMsg, which hooks the close button and the two
 * task messages and then draws once. Each message ends in Refresh, which reads the whole list from
 * TaskMgr again, so no task state is kept here between draws. ClearMsg takes back what InitMsg
 * registered.
 */
#include "game/ui/screens/TaskWindow.h"

#include <string>

#include "game/frame/MsgListeners.h"
#include "game/frame/ToolMgr.h"
#include "game/frame/Util.h"
#include "game/progression/TaskMgr.h"
#include "game/ui/screens/TaskWords.h"

namespace game {

REGISTER_COMPONENT(TaskWindow);

namespace {

// The most rows InitCtrl looks for; a template with fewer ends the search sooner.
constexpr int MAX_ROWS = 5;
constexpr const char* NO_ITEM_ICON = "star";

// InitMsg and ClearMsg both read this table, so a message added here is registered and
// unregistered alike.
constexpr MsgListener<TaskWindow> LISTENERS[] = {
    {SendType::TaskValueChange, &TaskWindow::OnTaskChange},
    {SendType::TaskComplete, &TaskWindow::OnTaskChange},
};

}  // namespace

void TaskWindow::InitCtrl() {
  rows.clear();
  for (int i = 1; i <= MAX_ROWS; ++i) {
    const std::string path = "Root/Panel/List/Task" + std::to_string(i);
    TaskRow row;
    row.goRow = Util::GetChildObject(this, path);
    // Rows count up without a gap: if Task3 is missing, Task4 is not looked for and rows holds
    // two. It also means goRow is set in every stored row, so Refresh uses it unchecked while it
    // tests the other controls.
    if (!row.goRow) break;
    row.imgIcon = Util::GetChildControl<engine::ui::Image>(this, path + "/imgPlate/imgIcon");
    row.goCheck = Util::GetChildObject(this, path + "/imgPlate/imgCheck");
    row.txtDesc = Util::GetChildControl<engine::ui::Text>(this, path + "/txtDesc");
    row.imgFill = Util::GetChildControl<engine::ui::Image>(this, path + "/Bar/imgFill");
    row.txtProgress = Util::GetChildControl<engine::ui::Text>(this, path + "/txtProgress");
    row.txtState = Util::GetChildControl<engine::ui::Text>(this, path + "/txtState");
    rows.push_back(row);
  }
  btnClose = Util::GetChildControl<engine::ui::Button>(this, "Root/Panel/btnClose");
}

void TaskWindow::InitMsg() {
  Util::AddListener(btnClose, this, "OnBtnCloseClick", [this] { OnBtnCloseClick(); });
  RegisterMsgs<TaskWindow>(this, LISTENERS);
  // The messages only tell of later changes, so the first picture is drawn here.
  Refresh();
}

void TaskWindow::ClearMsg() {
  Util::RemoveListener(btnClose, this, "OnBtnCloseClick");
  UnregisterMsgs<TaskWindow>(this, LISTENERS);
}

void TaskWindow::OnBtnCloseClick() { WindowMgr::Instance().CloseWindow<TaskWindow>(); }

void TaskWindow::Refresh() {
  const std::vector<TaskInfo>& tasks = TaskMgr::Instance().taskInfoList;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    TaskRow& row = rows[i];
    // With 3 tasks and 5 rows, the rows at index 3 and 4 are switched off and skipped before
    // tasks[i] could run past the end. A sixth task gets no row.
    row.goRow->SetActive(i < tasks.size());
    if (i >= tasks.size()) continue;
    const TaskInfo& task = tasks[i];
    const bool done = task.taskState == TaskState::Complete;
    const ShopItemInfo* reward = task_words::Reward(task.refTask);
    if (row.imgIcon) ToolMgr::SetSprite(row.imgIcon, reward ? reward->refShop.IconName : NO_ITEM_ICON);
    Util::SetActive(row.goCheck, done);
    if (row.txtDesc) row.txtDesc->SetText(task_words::Describe(task.refTask));
    if (row.imgFill) row.imgFill->SetFillAmount(task_words::Fill(task));
    if (row.txtProgress) row.txtProgress->SetText(task_words::Progress(task));
    if (row.txtState) {
      const std::string item = reward ? task_words::ItemWords(reward->refShop) : "";
      if (done) row.txtState->SetText(reward ? "DONE: " + item + " unlocked" : "DONE");
      else row.txtState->SetText(reward ? "Unlocks the " + item : "No skin: just the glory");
    }
  }
}

}  // namespace game
