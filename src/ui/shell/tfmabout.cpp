#include "ui/shell/tfmabout.h"

#include "platform/shell/tcontacts.h"
#include "ui/shell/tfmpresent.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QVBoxLayout>

namespace vm {

TfmAbout::TfmAbout(const TContacts& contacts, QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("fmAbout"));
    setWindowTitle(QStringLiteral("О программе"));
    auto* layout = new QVBoxLayout(this);
    auto* picture = new QLabel(this);
    picture->setPixmap(TfmPresent::picture());
    layout->addWidget(picture);

    // The picture already names the program, what it does and its version; below it go only the
    // maker's addresses, selectable for copying, when they are known.
    QStringList lines;
    if (!contacts.Web.isEmpty())
        lines << QStringLiteral("Сайт: ") + contacts.Web;
    if (!contacts.EMail.isEmpty())
        lines << QStringLiteral("E-mail: ") + contacts.EMail;
    auto* text = new QLabel(lines.join(QLatin1Char('\n')), this);
    text->setObjectName(QStringLiteral("lbText"));
    text->setTextInteractionFlags(Qt::TextSelectableByMouse);
    text->setVisible(!lines.isEmpty());
    layout->addWidget(text);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    layout->addWidget(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

} // namespace vm
