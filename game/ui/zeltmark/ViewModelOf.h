#pragma once

#include <concepts>
#include <memory>
#include <utility>

#include "engine/core/Fields.h"
#include "engine/core/Ref.h"
#include "game/ui/zeltmark/View.h"
#include "game/ui/zeltmark/ViewModel.h"

namespace game {

// The view-model of one screen: its authored view and the model it makes once, at Initialize.
// Concrete view-models implement only Bind and Unbind (and their own frame work and routines).
template <typename TView, typename TModel>
requires std::derived_from<TView, View> && std::default_initializable<TModel>
class ViewModelOf : public ViewModel {
public:
    engine::Ref<TView> view;

    TModel* Model() const { return _model.get(); }
    TView& GetView() const { return *view; }
    bool HasView() const { return static_cast<bool>(view); }
    View* ScreenView() const override { return view.Get(); }

    void Initialize() override {
        _model = std::make_unique<TModel>();
        if (view) view->ToggleView(false);
    }

    void Open(Callback callback = {}) override {
        if (!view || !view->CanOpen()) return;
        RaiseActivated();
        view->OnOpened(std::move(callback));
        // Through the base: a view's own slots hide the public overloads.
        static_cast<View&>(*view).Open();
        Bind();
    }

    void Close(Callback callback = {}) override {
        if (!view || !view->CanClose()) return;
        view->OnClosed([this, callback = std::move(callback)] {
            Unbind();
            RaiseDeactivated();
            if (callback) callback();
        });
        static_cast<View&>(*view).Close();
    }

    void CloseImmediate() override {
        if (!view || !view->CanClose()) return;
        Unbind();
        view->ToggleView(false);
        RaiseDeactivated();
    }

    // Note the order: bound before it is shown, unlike Open.
    void OpenImmediate() {
        if (!view || !view->CanOpen()) return;
        Bind();
        RaiseActivated();
        view->ToggleView(true);
    }

    void Serialize(engine::Fields& fields) override { fields.Field("view", view); }

private:
    std::unique_ptr<TModel> _model;
};

}  // namespace game
