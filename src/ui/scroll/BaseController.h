// The recycling scroll list: shows a long list of data items with only as many cells as fit in the
// visible area; cells that scroll out at one end are moved to the other end and refilled. Vertical
// or horizontal, in normal or reversed order, with an animated move of one item to the end.
#pragma once

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <list>
#include <string>
#include <vector>

#include "common/Callback.h"
#include "core/GameController.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Instantiate.h"
#include "engine/Log.h"
#include "engine/RectTransform.h"
#include "engine/Resources.h"
#include "engine/ui/ScrollRect.h"
#include "ui/scroll/BaseCell.h"

namespace CommonWorkFlow {

// Shows the items of a data vector through a short list of cells kept in order from head to tail.
// Awake must have found the scroll view and its content before data can be laid out. New data
// first sets the content's length for the whole list, then either rebuilds the cells from the head
// or refreshes them in place. After that each scroll event first moves cells from one end to the
// other and then creates those still lacking. Edges are compared as distances along the scroll
// axis, so the same tests serve both directions.
enum class Direction { Vertical = 0, Horizontal = 1 };
// With SetActive a cell's object is switched off while its index lies outside the data and on
// again when it is filled; with MoveingOut UpdateCell leaves the active state alone.
enum class ReuseType { SetActive = 0, MoveingOut = 1 };

/// Offsets inside the content.
struct RectOffset {
    float left = 0.0f, right = 0.0f, top = 0.0f, bottom = 0.0f;
};

template <class T>
class BaseController : public engine::Component {
public:
    Direction scrollDirection = Direction::Vertical;
    bool scrollReverse = false;             ///< laid out from the bottom (vertical) or the right (horizontal)
    const engine::Prefab* cellObject = nullptr;  ///< the cell template; it carries a BaseCell<T>
    float defaultCellSize = 200.0f;         ///< size of every cell along the scroll axis
    float spacing = 20.0f;
    RectOffset contentPadding;
    float activePadding = 0.0f;             ///< margin beyond the visible area within which cells are kept
    ReuseType _reuseType = ReuseType::SetActive;
    engine::RectTransform* rectTransform_ = nullptr;  ///< the visible area
    engine::ScrollRect* scrollRect = nullptr;
    engine::Vector2 scrollPosition{};       ///< last normalised scroll position seen
    engine::RectTransform* contentRectTransform = nullptr;
    float untilAnimSpeed = 0.15f;           ///< seconds of the move animation of one cell

    const std::list<BaseCell<T>*>& CurrentCells() const { return Cells; }
    bool IsAnimPlaying() const { return isAnimPlaying; }
    const std::vector<T>& CellData() const { return cellData; }
    // Each call destroys the present cells and goes back to the head. To keep the cells and the
    // scroll position, use SetCellDataNotCreate.
    void SetCellData(std::vector<T> data) {
        cellData = std::move(data);
        ReloadData(true);
    }

    virtual void SetCellDataNotCreate(std::vector<T> newCelllist) {
        // While the list is inactive or a move is playing, the new data is dropped and not kept
        // for later, so the caller has to send it again.
        if (!gameObject()->activeInHierarchy() || isAnimPlaying) return;
        cellData = std::move(newCelllist);
        ReloadData(false);
    }

    /// Animates the item `dataIndex` (already moved to the end of the data by the caller) out of its
    /// place to the end of the list; `_cb` runs when the animation is over.
    virtual void MoveCellWithAnim(int32_t dataIndex, Callback<> _cb) {
        // Scrolling is off during the move, so that the user's scrolling does not send cells to
        // the other end while they are being shifted.
        if (scrollRect) scrollRect->SetEnabled(false);
        isAnimPlaying = true;
        BaseCell<T>* chosen = nullptr;
        int32_t chosenIndex = -1;
        BaseCell<T>* previous = nullptr;
        for (BaseCell<T>* cell : Cells) {
            // The data has already been reordered, so each cell is refilled here; the first keeps
            // its index and the others count on from it.
            UpdateCell(cell, previous ? previous->dataIndex + 1 : cell->dataIndex);
            if (!chosen && cell->dataIndex == dataIndex) {
                chosen = cell;
                chosenIndex = cell->dataIndex;
            }
            previous = cell;
        }
        if (chosen) {
            // Every cell after the chosen one takes the place of the one before it.
            auto it = std::find(Cells.begin(), Cells.end(), chosen);
            float beforeTop = chosen->Top(), beforeLeft = chosen->Left();
            for (++it; it != Cells.end(); ++it) {
                BaseCell<T>* cell = *it;
                if (cell->dataIndex < chosenIndex) continue;
                // The old place is read before the cell is moved, because the next cell needs it.
                // With tops at -220 (chosen), -440 and -660, the second cell goes to -220 and the
                // third to -440.
                const float top = cell->Top(), left = cell->Left();
                if (scrollDirection == Direction::Vertical) {
                    cell->SetTopWithAnim(beforeTop, untilAnimSpeed);
                    cell->SetOffsetHorizontal(contentPadding.left, contentPadding.right);
                } else {
                    // Only the vertical list glides; here the cell takes its new place at once.
                    cell->SetLeft(beforeLeft);
                    cell->SetOffsetVertical(contentPadding.top, contentPadding.bottom);
                }
                beforeTop = top;
                beforeLeft = left;
            }
        }
        if (!chosen) {
            engine::Log::Error("Error ---- MoveCellIndexToLast (ChooseCell); NULL");
        } else if (chosenIndex != 0) {
            MoveCellIndexToLast(chosen);
        }
        // Scrolling returns first and the flag falls last, so the callback still sees
        // IsAnimPlaying() as true.
        auto finish = [this, cb = std::move(_cb)] {
            if (scrollRect) scrollRect->SetEnabled(true);
            if (cb) cb();
            isAnimPlaying = false;
        };
        // The wait is one and a half times the move, 0.225 seconds for the default 0.15, and so
        // outlasts the tweens. Without a controller there is nothing to wait on and the end runs
        // at once.
        if (GameController::_instance) GameController::_instance->mLogicScheduler.Schedule(std::move(finish), untilAnimSpeed * 1.5f, "");
        else finish();
    }

    /// Back to the head: the motion stops and the content's position along the axis becomes 0.
    virtual void ReductionContentRectTransform() {
        // Motion still left in the scroll view would carry the content away from the head again.
        if (scrollRect) scrollRect->StopMovement();
        if (!contentRectTransform) return;
        if (scrollDirection == Direction::Vertical) contentRectTransform->anchoredPosition.y = 0.0f;
        else contentRectTransform->anchoredPosition.x = 0.0f;
    }

    // An override may give each item its own size, but the answer for an index has to stay the
    // same between reloads: the content's length, the cell's size and the reuse tests all rest on
    // it.
    virtual float GetCellSize(int32_t /*index*/) { return defaultCellSize; }

    void Awake() override {
        rectTransform_ = rectTransform();
        scrollRect = GetComponent<engine::ScrollRect>();
        // After either failure contentRectTransform is still null, and ReloadData and FillCells
        // test for that and do nothing.
        if (!scrollRect) {
            engine::Log::Error("scroll list " + gameObject()->name + " has no scroll view");
            return;
        }
        contentRectTransform = scrollRect->content;
        if (!contentRectTransform) {
            engine::Log::Error("scroll list " + gameObject()->name + " has no content");
            return;
        }
        const bool vertical = scrollDirection == Direction::Vertical;
        // The anchors pin the content to its head edge and stretch it across the other axis: the
        // top or bottom edge for a vertical list, the left or right for a horizontal one.
        // ReloadData also relies on anchorMin being the normalised scroll position of the head.
        contentRectTransform->anchorMin = vertical ? (scrollReverse ? engine::Vector2{0, 0} : engine::Vector2{0, 1})
                                                   : (scrollReverse ? engine::Vector2{1, 0} : engine::Vector2{0, 0});
        contentRectTransform->anchorMax = vertical ? (scrollReverse ? engine::Vector2{1, 0} : engine::Vector2{1, 1})
                                                   : (scrollReverse ? engine::Vector2{1, 1} : engine::Vector2{0, 1});
        contentRectTransform->anchoredPosition = {0.0f, 0.0f};
        contentRectTransform->sizeDelta = {0.0f, 0.0f};
        scrollRect->onValueChanged.AddListener([this](engine::Vector2 pos) { OnScrolled(pos); });
    }

    void Configure(const engine::Settings& s) override {
        scrollDirection = engine::ReadString(s, "scrollDirection", "Vertical") == "Horizontal" ? Direction::Horizontal : Direction::Vertical;
        scrollReverse = engine::ReadBool(s, "scrollReverse", scrollReverse);
        if (s.contains("cellObject")) cellObject = engine::Resources::LoadTemplate(engine::ReadString(s, "cellObject"));
        defaultCellSize = engine::ReadFloat(s, "defaultCellSize", defaultCellSize);
        spacing = engine::ReadFloat(s, "spacing", spacing);
        // A padding object replaces all four sides, and a side it leaves out becomes 0; without
        // the object the present padding stays.
        if (auto it = s.find("contentPadding"); it != s.end() && it->is_object())
            contentPadding = {engine::ReadFloat(*it, "left", 0), engine::ReadFloat(*it, "right", 0), engine::ReadFloat(*it, "top", 0),
                              engine::ReadFloat(*it, "bottom", 0)};
        activePadding = engine::ReadFloat(s, "activePadding", activePadding);
        _reuseType = engine::ReadString(s, "reuseType", "SetActive") == "MoveingOut" ? ReuseType::MoveingOut : ReuseType::SetActive;
        untilAnimSpeed = engine::ReadFloat(s, "untilAnimSpeed", untilAnimSpeed);
    }

    void OnDestroy() override {
        // The listener added in Awake captures this list, so it must not stay in the scroll view
        // after the list is gone. The call removes the listeners of others as well.
        if (scrollRect) scrollRect->onValueChanged.RemoveAllListeners();
    }

    /// The scroll view moved (normalised position `pos`).
    void OnScrolled(engine::Vector2 pos) {
        const engine::Vector3 scale = transform()->lossyScale();
        // This returns before scrollPosition is updated, so the movement missed here is part of
        // the next difference.
        if (scale.x <= 0.0f || scale.y <= 0.0f) return;
        // Reuse comes before filling, so a new cell is made only where the existing ones do not
        // reach.
        ReuseCells({pos.x - scrollPosition.x, pos.y - scrollPosition.y});
        FillCells();
        scrollPosition = pos;
    }

    // Distances along the scroll axis from the content's start edge.
    float CellsHeadEdge() {
        if (Cells.empty()) return Pick(contentPadding.top, contentPadding.bottom, contentPadding.left, contentPadding.right);
        BaseCell<T>* c = Cells.front();
        return Pick(-c->Top(), c->Bottom(), c->Left(), -c->Right());
    }
    float CellsTailEdge() {
        if (Cells.empty()) return Pick(contentPadding.bottom, contentPadding.top, contentPadding.right, contentPadding.left);
        BaseCell<T>* c = Cells.back();
        return Pick(-c->Bottom(), c->Top(), c->Right(), -c->Left());
    }
    float ActiveHeadEdge() {
        // In a normal vertical list at.y is how far the content has moved up: 300 with an
        // activePadding of 50 gives 250, and a cell that ends before 250 counts as gone.
        const engine::Vector2 at = contentRectTransform->anchoredPosition, size = ContentSize();
        return Pick(at.y - activePadding, size.y - at.y - activePadding, -at.x - activePadding, size.x + at.x - activePadding);
    }
    float ActiveTailEdge() {
        const engine::Vector2 at = contentRectTransform->anchoredPosition, size = ContentSize(), view = ViewSize();
        // With the same 300 and 50 and a view 600 high, the active range ends at 300 + 600 + 50 =
        // 950.
        return Pick(at.y + view.y + activePadding, size.y - at.y + view.y + activePadding, view.x - at.x + activePadding,
                    size.x + at.x + view.x + activePadding);
    }

protected:
    void ReloadData(bool isReset) {
        if (!contentRectTransform || !scrollRect) return;
        float total = 0.0f;
        for (int32_t i = 0; i < static_cast<int32_t>(cellData.size()); ++i) total += GetCellSize(i) + (i > 0 ? spacing : 0.0f);
        const engine::Vector2 view = ViewSize();
        engine::Vector2 size = ContentSize();
        if (scrollDirection == Direction::Vertical) size.y = std::max(total + contentPadding.top + contentPadding.bottom, view.y);
        else size.x = std::max(total + contentPadding.left + contentPadding.right, view.x);
        SetContentSize(size);
        if (!isReset) {
            KeepWithinData();
            UpdateCells();
            FillCells();
            return;
        }
        for (BaseCell<T>* cell : Cells) engine::GameObject::Destroy(cell->gameObject());
        Cells.clear();
        scrollRect->SetNormalizedPosition(contentRectTransform->anchorMin);
        scrollRect->onValueChanged.Invoke(scrollRect->normalizedPosition());
    }

    // Adds a cell at the tail only. On failure it returns null and leaves Cells as it was, which
    // makes FillCells stop instead of trying again.
    BaseCell<T>* CreateCell(int32_t index) {
        engine::GameObject* obj = cellObject ? engine::Instantiate(cellObject, contentRectTransform) : nullptr;
        BaseCell<T>* cell = obj ? obj->GetComponent<BaseCell<T>>() : nullptr;
        if (!cell) {
            engine::Log::Error("scroll list " + gameObject()->name + ": its cell template has no cell");
            if (obj) engine::GameObject::Destroy(obj);
            return nullptr;
        }
        cell->mController(this);
        // Anchors and size come before the placing, since the cell's edges are measured from its
        // anchors and its own rectangle.
        cell->SetAnchors(contentRectTransform->anchorMin, contentRectTransform->anchorMax);
        UpdateCell(cell, index);
        PlaceAfter(cell, Cells.empty() ? nullptr : Cells.back());
        Cells.push_back(cell);
        return cell;
    }

    void UpdateCell(BaseCell<T>* cell, int32_t index) {
        // The index is stored even when it lies outside the data, because the cells that follow
        // count on from it.
        cell->dataIndex = index;
        if (index < 0 || index >= static_cast<int32_t>(cellData.size())) {
            if (_reuseType == ReuseType::SetActive) cell->gameObject()->SetActive(false);
            return;
        }
        if (scrollDirection == Direction::Vertical) cell->SetHeight(GetCellSize(index));
        else cell->SetWidth(GetCellSize(index));
        cell->UpdateContent(cellData[static_cast<std::size_t>(index)]);
        if (_reuseType == ReuseType::SetActive) cell->gameObject()->SetActive(true);
    }

    // The first cell keeps its index and place, and the others are numbered and placed behind it,
    // which closes gaps: indices 3, 5, 6 become 3, 4, 5.
    void UpdateCells() {
        BaseCell<T>* previous = nullptr;
        for (BaseCell<T>* cell : Cells) {
            if (!previous) {
                UpdateCell(cell, cell->dataIndex);
            } else {
                UpdateCell(cell, previous->dataIndex + 1);
                PlaceAfter(cell, previous);
            }
            previous = cell;
        }
    }

    void FillCells() {
        if (!contentRectTransform) return;
        // From here on there is at least one cell, so Cells.back() is valid. With no data that
        // cell has index 0, which is outside the data, and the loop below adds none.
        if (Cells.empty() && !CreateCell(0)) return;
        // With a view of 600, cells of 200, spacing 20 and no padding, the tail edge goes 200,
        // 420, 640. A cell is added while 600 is at least the edge plus 20, so the third is the
        // last.
        const int32_t last = static_cast<int32_t>(cellData.size()) - 1;
        // Cells are made for data items only: none beyond the last one.
        while (Cells.back()->dataIndex < last && ActiveTailEdge() >= CellsTailEdge() + spacing)
            if (!CreateCell(Cells.back()->dataIndex + 1)) return;
    }

    void ReuseCells(engine::Vector2 v) {
        if (Cells.empty()) return;
        // In reversed order the head lies at the opposite end, so the sign is turned to let the
        // tests below read the same.
        if (scrollReverse) v = {-v.x, -v.y};
        const int32_t last = static_cast<int32_t>(cellData.size()) - 1;
        // A rising vertical position leads towards the head, but a rising horizontal one towards
        // the tail, so the two halves test opposite signs. A cell changes ends only once it lies
        // wholly outside the active range: a first cell from 0 to 200 moves when the head edge
        // reaches 200.
        if (scrollDirection == Direction::Vertical) {
            if (v.y > 0 && Cells.front()->dataIndex > 0) {
                while (Cells.front()->dataIndex > 0 && ActiveTailEdge() <= CellsTailEdge() - GetCellSize(Cells.back()->dataIndex))
                    MoveCellLastToFirst();
            } else if (v.y < 0 && Cells.back()->dataIndex < last) {
                while (Cells.back()->dataIndex < last && ActiveHeadEdge() >= CellsHeadEdge() + GetCellSize(Cells.front()->dataIndex))
                    MoveCellFirstToLast();
            }
            return;
        }
        // Held within the data as the vertical list is: no cells for items before the first or after the last.
        if (v.x > 0) {
            while (Cells.back()->dataIndex < last && ActiveHeadEdge() >= CellsHeadEdge() + GetCellSize(Cells.front()->dataIndex))
                MoveCellFirstToLast();
        } else if (v.x < 0) {
            while (Cells.front()->dataIndex > 0 && ActiveTailEdge() <= CellsTailEdge() - GetCellSize(Cells.back()->dataIndex))
                MoveCellLastToFirst();
        }
    }

    void MoveCellFirstToLast() {
        BaseCell<T>* cell = Cells.front();
        cell->OnReuse();
        // The cell is filled before it is placed because filling may change its size, and the list
        // is reordered last so that Cells.back() is still the old tail.
        UpdateCell(cell, Cells.back()->dataIndex + 1);
        PlaceAfter(cell, Cells.back());
        Cells.pop_front();
        Cells.push_back(cell);
    }

    void MoveCellLastToFirst() {
        BaseCell<T>* cell = Cells.back();
        cell->OnReuse();
        BaseCell<T>* first = Cells.front();
        UpdateCell(cell, first->dataIndex - 1);
        // The mirror of PlaceAfter, setting the edge that faces the first cell. If that cell's top
        // is at -220, the moved one gets its bottom at -200 and, being 200 high, its top at 0.
        const bool vertical = scrollDirection == Direction::Vertical;
        if (vertical && !scrollReverse) cell->SetBottom(first->Top() + spacing);
        else if (vertical) cell->SetTop(first->Bottom() - spacing);
        else if (!scrollReverse) cell->SetRight(first->Left() - spacing);
        else cell->SetLeft(first->Right() + spacing);
        SideOffsets(cell);
        Cells.pop_back();
        Cells.push_front(cell);
    }

    /// After the data shrank: the content back within its new bounds, and the cells moved to the
    /// items now in view, so that the list never stands past its end showing nothing.
    void KeepWithinData() {
        const int32_t count = static_cast<int32_t>(cellData.size());
        if (Cells.empty() || Cells.back()->dataIndex < count) return;
        engine::Vector2 at = scrollRect->normalizedPosition();
        at = {std::clamp(at.x, 0.0f, 1.0f), std::clamp(at.y, 0.0f, 1.0f)};
        scrollRect->StopMovement();
        scrollRect->SetNormalizedPosition(at);
        scrollPosition = scrollRect->normalizedPosition();
        // The item at the head of the visible area, and where it starts.
        const float head = std::max(ActiveHeadEdge(), 0.0f);
        float start = Pick(contentPadding.top, contentPadding.bottom, contentPadding.left, contentPadding.right);
        int32_t first = 0;
        while (first + 1 < count && start + GetCellSize(first) + spacing <= head) start += GetCellSize(first++) + spacing;
        BaseCell<T>* cell = Cells.front();
        cell->dataIndex = first;
        const bool vertical = scrollDirection == Direction::Vertical;
        if (vertical && !scrollReverse) cell->SetTop(-start);
        else if (vertical) cell->SetBottom(start);
        else if (!scrollReverse) cell->SetLeft(start);
        else cell->SetRight(-start);
        SideOffsets(cell);
    }

    // Takes a cell from anywhere in the list and, unlike the two moves above, does not call
    // OnReuse.
    void MoveCellIndexToLast(BaseCell<T>* cell) {
        UpdateCell(cell, Cells.back()->dataIndex + 1);
        PlaceAfter(cell, Cells.back());
        Cells.remove(cell);
        Cells.push_back(cell);
    }

    std::list<BaseCell<T>*> Cells;  ///< the cell objects in layout order, head first
    bool isAnimPlaying = false;
    std::vector<T> cellData;

private:
    /// One of the four values by direction and order: normal vertical, reversed vertical, normal
    /// horizontal, reversed horizontal.
    float Pick(float nv, float rv, float nh, float rh) const {
        if (scrollDirection == Direction::Vertical) return scrollReverse ? rv : nv;
        return scrollReverse ? rh : nh;
    }
    engine::Vector2 ViewSize() const { return rectTransform_ ? rectTransform_->size() : engine::Vector2{}; }
    engine::Vector2 ContentSize() const { return contentRectTransform->size(); }
    void SetContentSize(engine::Vector2 size) {
        // The content's anchors meet on the scroll axis, so its size delta is its length there.
        if (scrollDirection == Direction::Vertical) contentRectTransform->sizeDelta.y = size.y;
        else contentRectTransform->sizeDelta.x = size.x;
    }
    /// Places `cell` after `last` (or first, with no last) by the layout rule, with its side offsets.
    void PlaceAfter(BaseCell<T>* cell, BaseCell<T>* last) {
        const bool vertical = scrollDirection == Direction::Vertical;
        // Going down, positions are negative: with a top padding of 10 the first cell spans -10 to
        // -210, and with spacing 20 the next one starts at -230.
        if (vertical && !scrollReverse) cell->SetTop(last ? last->Bottom() - spacing : -contentPadding.top);
        else if (vertical) cell->SetBottom(last ? last->Top() + spacing : contentPadding.bottom);
        else if (!scrollReverse) cell->SetLeft(last ? last->Right() + spacing : contentPadding.left);
        else cell->SetRight(last ? last->Left() - spacing : -contentPadding.right);
        // The edge setters above put the other coordinate to 0, so the side offsets have to be
        // applied after them.
        SideOffsets(cell);
    }
    void SideOffsets(BaseCell<T>* cell) {
        if (scrollDirection == Direction::Vertical) cell->SetOffsetHorizontal(contentPadding.left, contentPadding.right);
        else cell->SetOffsetVertical(contentPadding.top, contentPadding.bottom);
    }
};

}  // namespace CommonWorkFlow
