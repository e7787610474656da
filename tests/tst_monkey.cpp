// The whole program under a stream of random operations on the demo
// controller: views opened and closed, tabs switched, fields typed into,
// buttons pressed, menu commands run, every box answered at random, and each
// dialog operated a few times before it is closed. It must neither crash nor
// hang nor leave a transfer open, and the sanitizer build checks its memory
// while it runs. The stream is seeded, so a failure mostly repeats (the
// refresh follows the clock). GC7_MONKEY_SEEDS and GC7_MONKEY_STEPS make a
// longer run.
#include "common/MessageService.h"
#include "common/Options.h"
#include "link/widgets/OptionUnit.h"
#include "controller/ControllerAccess.h"
#include "link/CommUnit.h"
#include "pages/ChildForm.h"
#include "pages/Views.h"
#include "shell/GC7MainUnit.h"
#include "support/PageTestSupport.h"
#include "support/DemoController.h"
#include "support/FailingBackend.h"
#include "support/LinkTestSupport.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QRandomGenerator>
#include <QTabBar>
#include <QTest>
#include <QTimer>

#include <memory>

namespace {

// Answers every box with one of its buttons, chosen at random.
class RandomAnswers : public MessageService
{
public:
    explicit RandomAnswers(QRandomGenerator &random) : m_random(random) { SetMessageService(this); }
    ~RandomAnswers() override { SetMessageService(nullptr); }

    MessageAnswer show(MessageKind, const QString &, MessageButtons buttons) override
    {
        ++shown;
        const auto pick = [this](std::initializer_list<MessageAnswer> answers) {
            return answers.begin()[m_random.bounded(int(answers.size()))];
        };
        switch (buttons) {
        case MessageButtons::Ok:
            return MessageAnswer::Ok;
        case MessageButtons::OkIgnore:
            return pick({MessageAnswer::Ok, MessageAnswer::Ignore});
        case MessageButtons::YesNo:
            return pick({MessageAnswer::Yes, MessageAnswer::No});
        case MessageButtons::YesNoCancel:
            return pick({MessageAnswer::Yes, MessageAnswer::No, MessageAnswer::Cancel});
        case MessageButtons::YesCancel:
            return pick({MessageAnswer::Yes, MessageAnswer::Cancel});
        }
        return MessageAnswer::Ok;
    }
    int shown = 0;

private:
    QRandomGenerator &m_random;
};

const QString Typed[] = {QString(), QStringLiteral("0"), QStringLiteral("12"), QStringLiteral("1,5"),
                         QStringLiteral("99999"), QStringLiteral("-5"), QStringLiteral("24:00"),
                         QStringLiteral("6:10"), QStringLiteral("aus"), QStringLiteral("abc"),
                         QStringLiteral("Heiztemp."), QStringLiteral("1:40")};

template<typename T>
QList<T *> usable(QWidget *root)
{
    QList<T *> result;
    for (T *w : root->findChildren<T *>()) {
        if (w->isVisibleTo(root) && w->isEnabled() && !w->objectName().startsWith(QLatin1String("qt_")))
            result << w;
    }
    return result;
}

// Chooses an item of a combo box or a tab of a tab row at random.
template<typename T>
void chooseAt(QWidget *root, QRandomGenerator &random)
{
    const QList<T *> controls = usable<T>(root);
    if (controls.isEmpty())
        return;
    T *control = controls.at(random.bounded(int(controls.size())));
    if (control->count() > 0)
        control->setCurrentIndex(random.bounded(control->count()));
}

// One operation on a control of `root`: `what` (0..99) chooses typing into a
// field, choosing in a combo box, switching a tab or pressing a button.
void operateAt(QWidget *root, QRandomGenerator &random, int what)
{
    const auto pickOne = [&random](const auto &list) { return list.at(random.bounded(int(list.size()))); };
    if (what < 40) {
        const QList<QLineEdit *> edits = usable<QLineEdit>(root);
        if (!edits.isEmpty()) {
            QLineEdit *edit = pickOne(edits);
            edit->setFocus();
            edit->setText(Typed[random.bounded(int(std::size(Typed)))]);
        }
    } else if (what < 56) {
        chooseAt<QComboBox>(root, random);
    } else if (what < 72) {
        chooseAt<QTabBar>(root, random);
    } else {
        const QList<QAbstractButton *> buttons = usable<QAbstractButton>(root);
        if (!buttons.isEmpty())
            pickOne(buttons)->click();
    }
}

} // namespace

class TestMonkey : public QObject
{
    Q_OBJECT

    FakeTransferUi m_ui;

private slots:
    void initTestCase() { PrepareQuickLink(&m_ui); }

    void randomOperations_data()
    {
        QTest::addColumn<quint32>("seed");
        QTest::addColumn<bool>("flaky");
        const int seeds = qMax(4, qEnvironmentVariableIntValue("GC7_MONKEY_SEEDS"));
        for (quint32 seed = 1; seed <= quint32(seeds); ++seed) {
            QTest::newRow(qPrintable(QStringLiteral("seed %1").arg(seed))) << seed << false;
            QTest::newRow(qPrintable(QStringLiteral("seed %1, link failing").arg(seed))) << seed << true;
        }
    }
    void randomOperations()
    {
        QFETCH(quint32, seed);
        QFETCH(bool, flaky);
        QRandomGenerator random(seed);
        RandomAnswers answers(random);
        ResetOptions();
        auto form = std::make_unique<TGC7MainForm>();
        form->resize(1100, 800);
        form->show();
        form->Startup();
        // The link failing now and then, with one of its error codes.
        std::unique_ptr<FailingBackend> link;
        if (flaky) {
            link = std::make_unique<FailingBackend>(CurrentControllerBackend());
            link->failNow = [&random] { return random.bounded(40) == 0 ? 1 + random.bounded(LinkErrorCount - 1) : 0; };
            SetControllerBackend(link.get());
        }

        // A dialog gets a few random operations of its own, then it is closed
        // (the options and file choosers at once: they would reach for a
        // real port or the disk).
        int dialogSteps = 0;
        QTimer dialogs;
        connect(&dialogs, &QTimer::timeout, [&random, &dialogSteps] {
            QWidget *modal = QApplication::activeModalWidget();
            if (!modal)
                return;
            if (qobject_cast<TOptionForm *>(modal) || qobject_cast<QFileDialog *>(modal)
                || qobject_cast<QPrintDialog *>(modal) || qobject_cast<QPageSetupDialog *>(modal)
                || ++dialogSteps > 12 || random.bounded(4) == 0) {
                dialogSteps = 0;
                modal->close();
                return;
            }
            operateAt(modal, random, random.bounded(100));
        });
        dialogs.start(2);

        const auto pickOne = [&random](const auto &list) { return list.at(random.bounded(int(list.size()))); };
        const int steps = qMax(600, qEnvironmentVariableIntValue("GC7_MONKEY_STEPS"));
        for (int step = 0; step < steps; ++step) {
            QMdiSubWindow *active = form->mdiArea()->activeSubWindow();
            QWidget *page = active ? active->widget() : nullptr;
            const int what = random.bounded(100);
            if (what < 12 || !page) {
                form->OpenView(View(random.bounded(ViewCount)));
            } else if (what < 16) {
                const QList<QMdiSubWindow *> windows = form->mdiArea()->subWindowList();
                form->mdiArea()->setActiveSubWindow(pickOne(windows));
            } else if (what < 19) {
                active->close();
            } else if (what < 82) {
                operateAt(page, random, (what - 19) * 100 / 63);
            } else {
                QList<QAction *> commands;
                for (QAction *a : form->findChildren<QAction *>()) {
                    const QString name = a->objectName();
                    if (a->isEnabled() && !a->menu() && !a->isSeparator() && !name.isEmpty()
                        && !name.startsWith(QLatin1String("Ende")) && !name.startsWith(QLatin1String("Beenden")))
                        commands << a;
                }
                if (!commands.isEmpty())
                    pickOne(commands)->trigger();
            }
            QCoreApplication::processEvents();
            QVERIFY(!TransferActive());
        }

        QVERIFY(answers.shown > 0); // the stream reached the questions
        QVERIFY(!link || link->failures > 0);
        dialogs.stop();
        CloseChildWindows(form->mdiArea());
        form.reset();
        SetControllerBackend(nullptr);
        StopDemoController();
    }
};

QTEST_MAIN(TestMonkey)
#include "tst_monkey.moc"
