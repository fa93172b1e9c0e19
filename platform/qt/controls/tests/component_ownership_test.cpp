/*
 * Checks which named objects count as the components of a form, a frame or another owner. The
 * first test builds one object tree with a case of each kind and compares the owned names, order
 * included. The second covers an object that reports a form it holds as a member. Names turns
 * object lists into names so that they can be compared.
 */
#include "platform/qt/controls/component_ownership.h"
#include "platform/qt/controls/frame.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QDialog>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>

namespace {

std::vector<std::string> Names(const std::vector<QObject*>& objects)
{
    std::vector<std::string> names;
    for (QObject* object : objects) {
        // Objects whose component name is empty are left out, so an expected list says nothing
        // about unnamed ones.
        std::string name = ComponentName(object);
        if (!name.empty()) {
            names.push_back(name);
        }
    }
    return names;
}

template <class T> T* Named(QObject* parent, const char* name)
{
    T* object = new T(qobject_cast<QWidget*>(parent));
    object->setObjectName(QString::fromLatin1(name));
    return object;
}

TEST(ComponentOwnership, FormOwnsNestedComponentsButNotFramesContentsOrOtherForms)
{
    QWidget form;
    form.setObjectName("MainForm");
    // The panel is passed through: Label1 belongs to the form, and the panel itself owns nothing.
    auto* panel = new QWidget(&form); // unnamed container
    Named<QLabel>(panel, "Label1");
    auto* frame = Named<TFrame>(&form, "Frame1");
    Named<QLabel>(frame, "FrameLabel");
    // A dialog is a form of its own even with a parent, so neither it nor DialogLabel appears
    // among the components of the outer form.
    auto* dialog = Named<QDialog>(&form, "OtherForm");
    Named<QLabel>(dialog, "DialogLabel");
    auto* bar = Named<QMenuBar>(&form, "MainMenu");
    auto* menu = new QMenu(bar);
    menu->setObjectName("FileMenu");
    auto* action = new QAction(menu);
    action->setObjectName("OpenItem");
    // The name starting with "qt_" reads as no component name, yet the label inside it is still
    // found for the form.
    auto* internal = Named<QLabel>(&form, "qt_internal");
    Named<QLabel>(internal, "InsideInternal");

    EXPECT_EQ(Names(OwnedComponents(&form)),
        (std::vector<std::string> {
            "Label1", "Frame1", "MainMenu", "FileMenu", "OpenItem", "InsideInternal" }));
    // The frame is listed by the form, but what lies in it is listed by the frame alone.
    EXPECT_EQ(Names(OwnedComponents(frame)), std::vector<std::string> { "FrameLabel" });
    EXPECT_EQ(Names(OwnedComponents(dialog)), std::vector<std::string> { "DialogLabel" });
    EXPECT_TRUE(OwnedComponents(panel).empty());
    EXPECT_TRUE(IsForm(&form));
    EXPECT_TRUE(IsForm(dialog));
    // A QMenu is a window to Qt as well, so being a window is not enough to be a form.
    EXPECT_FALSE(IsForm(menu));
    EXPECT_FALSE(IsForm(frame));
    EXPECT_EQ(ComponentName(internal), "");
    QAction clearAction;
    clearAction.setObjectName("_q_qlineeditclearaction");
    EXPECT_EQ(ComponentName(&clearAction), "");
}

class TOwnerOfForm : public QObject, public TComponentOwner {
public:
    explicit TOwnerOfForm(QObject* parent)
        : QObject(parent)
    {
        FForm.setObjectName("OwnedForm");
    }
    // The method is const but hands out non-const pointers, hence the cast.
    std::vector<QObject*> OwnedComponents() const override { return { const_cast<QDialog*>(&FForm) }; }

private:
    // A member without a QObject parent, so walking the children of the owner would not find it;
    // OwnedComponents has to report it.
    QDialog FForm;
};

TEST(ComponentOwnership, ComponentsMayOwnAForm)
{
    QWidget form;
    auto* owner = new TOwnerOfForm(&form);
    owner->setObjectName("FontDialog");
    EXPECT_TRUE(IsComponentOwner(owner));
    EXPECT_EQ(Names(::OwnedComponents(owner)), std::vector<std::string> { "OwnedForm" });
    // The outer form lists the owner but not the form behind it.
    EXPECT_EQ(Names(::OwnedComponents(&form)), std::vector<std::string> { "FontDialog" });
}

} // namespace
