// The tasks screen, from the main screen: every task with what to do, its
// progress bar and count, the icon of the shop item it unlocks and whether it
// is done. It follows the tasks while open.
#pragma once
#include <vector>

#include "engine/template/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/frame/BroadcastCallBack.h"
#include "game/ui/BaseWindowWrapper.h"

namespace game {

class TaskWindow : public BaseWindowWrapper<TaskWindow> {
 public:
  COMPONENT_TYPE();

  struct TaskRow {
    engine::GameObject* goRow = nullptr;    // "Root/Panel/List/Task<n>", in the task table's order
    engine::ui::Image* imgIcon = nullptr;   // ".../imgPlate/imgIcon": the item it unlocks
    engine::GameObject* goCheck = nullptr;  // ".../imgPlate/imgCheck": shown when done
    engine::ui::Text* txtDesc = nullptr;    // ".../txtDesc"
    engine::ui::Image* imgFill = nullptr;   // ".../Bar/imgFill"
    engine::ui::Text* txtProgress = nullptr;  // ".../txtProgress"
    engine::ui::Text* txtState = nullptr;   // ".../txtState"
  };
  std::vector<TaskRow> rows;
  engine::ui::Button* btnClose = nullptr;  // "Root/Panel/btnClose"

  void InitCtrl() override;
  void InitMsg() override;  // close, TaskValueChange and TaskComplete, then Refresh
  void ClearMsg() override;

  void OnBtnCloseClick();
  void OnTaskChange(const Payload& objs) { Refresh(); }
  void Refresh();  // a row per task; rows beyond the table are hidden
};

}  // namespace game
