#!/usr/bin/env python3
"""The bridge end to end: the Python client starts the program (-Automation), reads and writes
through it, hears events, and a client killed in the middle of a batch leaves the program
refreshing and undo working; a script builds a small model of many kinds with a diagram and reads
it back; two subscribed scripts change the model at the same time without refusals; what was
deleted is refused as an argument and target, and so are cut and paste with no diagram open.
Hostile and careless clients (one that edits from every notification, one that changes what a
running change, undo or redo handles, one that clears the history from a notification during undo
or redo, ones that never answer or keep sending without answering, one that reads slowly or not at
all, floods of connections, malformed requests) neither stop nor stall the program. The real
program, started for automation with its window hidden, keeps no script's call waiting on a box,
and ends once its last script has gone: one that started it, and one that called Exit. A script,
its only client, sends back a long text it read and is refused a request longer than a line may
hold, the program serving it on.

    bridge_client_test.py PROGRAM TYPE_LIBRARY_JSON CLIENT_MODULE_DIR

CLIENT_MODULE_DIR is the program's folder: the client module, and the real program with its
registry beside it.
"""

import contextlib
import itertools
import json
import os
import resource
import select
import shutil
import socket
import subprocess
import sys
import tempfile
import threading
import time
import unittest
from pathlib import Path

PROGRAM, LIBRARY, MODULE_DIR = sys.argv[1:4]
del sys.argv[1:4]

# What a change refused while another change, an undo or a redo runs says.
REFUSED = "모델을 바꿀 수 없습니다"
# What a take-back of a group refused because others changed the model in it says.
OTHERS_IN_GROUP = "다른 클라이언트나 사용자가 모델을 바꾸었으므로 그룹 작업을 취소할 수 없습니다"

# Two clients' group brackets: "A(" begins one, "A)" ends it, "A!" cancels it, "A:X" makes class X.
# Each row: the steps, those refused, the classes left, whether they are one undo step.
BRACKET_ROWS = [
    ("A( B( A:X B:Y A! B) A)", ["A!"], ["X", "Y"], True),
    ("A( B( A:X B:Y A) B! B)", ["B!"], ["X", "Y"], True),
    ("A( A:X B( B:Y A! B) A)", ["A!"], ["X", "Y"], True),
    ("A( A:X B:Y A! A)", ["A!"], ["X", "Y"], True),
    ("A( A:X B( B:Y B! A)", [], ["X"], True),
    ("A( A:X B( B:Y B! A!", [], [], False),
    ("A( B( A:X A! B:Y B!", [], [], False),
    ("B! A( A:X B) B! A)", [], ["X"], True),
]
# What a take-back of a group refused because the history lost what the client made in it says.
HISTORY_EMPTIED = "실행 취소 기록이 지워졌으므로"
# What an element out of the model (deleted, held by the undo history) as an argument or target says,
# and a paste into a model that cannot hold the copy.
IMPROPER = "명령 수행에 적절한 요소가 아닙니다."
# What a paste of a model with no model selected, or several, says.
NONE_SELECTED = "선택된 모델 요소가 없습니다."
SEVERAL_SELECTED = "선택된 모델 요소가 너무 많습니다."
# What a cut or paste with no diagram open says.
NO_DIAGRAM = "열려있는 다이어그램이 없습니다."


def environment(folder: str) -> dict:
    env = dict(os.environ)
    env.update({"XDG_RUNTIME_DIR": os.path.join(folder, "run"), "MORVANE_REGISTRY_DIR": os.path.join(folder, "reg"),
                "MORVANE_PROGRAM": PROGRAM, "MORVANE_TYPE_LIBRARY": LIBRARY, "QT_QPA_PLATFORM": "offscreen",
                "PYTHONPATH": MODULE_DIR})
    return env


# A second client that opens an update bracket and a group, changes the project, and waits to be killed.
BATCH_CLIENT = """
import morvane, sys, time
app = morvane.connect()
app.BeginUpdate()
app.BeginGroupAction()
app.GetProject().Documentation = "half done"
print("ready", flush=True)
time.sleep(60)
"""

# A script subscribed to additions with a handler that reads the project's name. Once told to
# start it makes, names and counts classes, or given no prefix, reads the name in a loop until
# the project holds that many. It prints the refusals it met, the names its handler and its loop
# read, and the classes it missed in a count after making them.
SUBSCRIBED_CLIENT = """
import json, morvane, sys
app = morvane.connect()
project, factory = app.GetProject(), app.UMLFactory
read = set()
app.EventPublisher.Subscribe(lambda kind: read.add(project.Name), morvane.EVK_ELEMENTS_ADDED)
print("ready", flush=True)
sys.stdin.readline()
prefix, count = sys.argv[1], int(sys.argv[2])
refused, missed = [], []
if prefix:
    for number in range(count):
        try:
            factory.CreateClass(project).Name = prefix + str(number)
            if project.GetOwnedElementCount() < number + 1:
                missed.append(number)
        except morvane.MorvaneError as error:
            refused.append(error.description)
else:
    while project.GetOwnedElementCount() < count:
        read.add(project.Name)
print(json.dumps({"refused": refused, "read": sorted(read), "missed": missed}), flush=True)
"""

# A script whose handler of additions works longer than the program awaits its answer (the
# seconds given), then reads the project's name; it makes and names a class and prints what
# the handler read and the class's name.
SLOW_HANDLER_CLIENT = """
import json, morvane, sys, time
app = morvane.connect()
project = app.GetProject()
read = []

def slow(kind):
    time.sleep(float(sys.argv[1]))
    read.append(project.Name)

app.EventPublisher.Subscribe(slow, morvane.EVK_ELEMENTS_ADDED)
made = app.UMLFactory.CreateClass(project)
made.Name = "Late"
print(json.dumps({"read": read, "made": made.Name}), flush=True)
"""


# A script subscribed to every event with a handler that only reads (the project, the event's
# elements). Once told to start, its main flow makes, renames, saves, undoes and redoes at random
# (seeded) for the seconds given, and prints what it did and the refusals it met.
CHAOS_CLIENT = """
import json, morvane, os, random, sys, time
seed, seconds, index, folder = int(sys.argv[1]), float(sys.argv[2]), int(sys.argv[3]), sys.argv[4]
steps = random.Random(seed * 3 + index)
app = morvane.connect()
publisher, factory, manager = app.EventPublisher, app.UMLFactory, app.ProjectManager
heard = []

def read(kind):
    heard.append(kind)
    project = app.GetProject()
    for i in range(min(project.GetOwnedElementCount(), 8)):
        project.GetOwnedElementAt(i).Name
    for i in range(publisher.GetEventArgModelCount()):
        model = publisher.GetEventArgModelAt(i)
        if model is not None:
            model.GetClassName()

publisher.SubscribeAll(read)
print("ready", flush=True)
sys.stdin.readline()
made, done, refused, renamed = [], {}, {}, 0
end = time.monotonic() + seconds
while time.monotonic() < end:
    step = steps.choice(["make", "make", "rename", "save", "undo", "undo", "redo"])
    try:
        if step == "make":
            made.append(factory.CreateClass(app.GetProject()))
        elif step == "rename" and made:
            renamed += 1
            steps.choice(made).Name = f"C{index}x{renamed}"
        elif step == "save":
            manager.SaveProjectAs(os.path.join(folder, f"chaos{index}.mvj"))
        elif step == "undo":
            app.Undo()
        elif step == "redo":
            app.Redo()
        done[step] = done.get(step, 0) + 1
    except morvane.MorvaneError as error:
        refused[error.description] = refused.get(error.description, 0) + 1
print(json.dumps({"done": done, "refused": refused, "heard": len(heard)}), flush=True)
"""


def shorten_answer_time(test: unittest.TestCase, seconds: float) -> None:
    """The program the test starts awaits answers to notifications that long."""
    os.environ["MORVANE_TEST_ANSWER_MS"] = str(int(seconds * 1000))
    test.addCleanup(os.environ.pop, "MORVANE_TEST_ANSWER_MS", None)


class BridgeClientTest(unittest.TestCase):
    def setUp(self) -> None:
        self.folder = tempfile.TemporaryDirectory()
        os.makedirs(os.path.join(self.folder.name, "run"), mode=0o700)
        os.makedirs(os.path.join(self.folder.name, "reg"))
        os.environ.update(environment(self.folder.name))
        sys.path.insert(0, MODULE_DIR)
        import morvane
        self.morvane = morvane

    def tearDown(self) -> None:
        self.folder.cleanup()

    def test_a_client_drives_the_program_it_started(self) -> None:
        morvane = self.morvane
        app = morvane.connect(timeout=60)
        socket_file = morvane.socket_path()
        self.assertEqual(os.stat(socket_file).st_mode & 0o777, 0o600)
        self.assertEqual(os.stat(os.path.dirname(socket_file)).st_mode & 0o777, 0o700)

        project = app.GetProject()
        self.assertEqual(project.GetClassName(), "UMLProject")
        self.assertEqual(len(project.GetGuid()), 24)

        # A class made through the factory, heard of, and read back.
        publisher = app.EventPublisher
        added = []
        on_added = added.append
        publisher.Subscribe(on_added, morvane.EVK_ELEMENTS_ADDED)
        order = app.UMLFactory.CreateClass(project)
        self.assertEqual(added, [morvane.EVK_ELEMENTS_ADDED])
        self.assertEqual(order.GetClassName(), "UMLClass")
        self.assertEqual(order.Name, "Class1")
        order.Visibility = morvane.vkPrivate
        self.assertEqual(order.Visibility, morvane.vkPrivate)
        self.assertEqual(app.FindByPathname("Anything::Class1").GetGuid(), order.GetGuid())
        self.assertEqual(project.GetOwnedElementCount(), 1)
        publisher.UnsubscribeAll(on_added)

        heard = []
        publisher.Subscribe(heard.append, morvane.EVK_MODELS_CHANGED)
        project.Documentation = "주문 시스템 🛒"
        self.assertEqual(project.Documentation, "주문 시스템 🛒")
        self.assertEqual(heard, [morvane.EVK_MODELS_CHANGED])

        with self.assertRaises(morvane.MorvaneError) as failure:
            project.MOF_GetAttribute("NoSuch")
        self.assertEqual(failure.exception.code, 0x8000FFFF)
        self.assertEqual(failure.exception.description, "There is no such Attribute (NoSuch)")
        with self.assertRaises(morvane.MorvaneError) as failure:
            publisher.Subscribe(heard.append, 21)
        self.assertEqual(failure.exception.code, 0x80070057)

        # Another client opens a batch and dies in it: its brackets are closed for it.
        batch = subprocess.Popen([sys.executable, "-c", BATCH_CLIENT], stdout=subprocess.PIPE, text=True,
                                 env=os.environ)
        self.assertEqual(batch.stdout.readline().strip(), "ready")
        self.assertFalse(app.CanUndo())  # a group is open
        project.Documentation = "held back"
        self.assertEqual(heard, [morvane.EVK_MODELS_CHANGED])  # events are held in the batch
        batch.kill()
        batch.wait()
        batch.stdout.close()
        deadline = time.monotonic() + 10
        while not app.CanUndo() and time.monotonic() < deadline:
            morvane.pump(app, 0.1)
        self.assertTrue(app.CanUndo())
        project.Documentation = "after the batch"
        self.assertEqual(heard, [morvane.EVK_MODELS_CHANGED] * 2)
        app.Undo()
        self.assertEqual(project.Documentation, "held back")

        # The program ends when its last application object is released.
        del app, project, publisher, order
        deadline = time.monotonic() + 20
        while os.path.exists(socket_file) and time.monotonic() < deadline:
            time.sleep(0.1)
        self.assertFalse(os.path.exists(socket_file))

    def test_what_was_deleted_is_no_argument_and_nothing_is_cut_or_pasted_without_a_diagram(self) -> None:
        """A package deleted, its delete still undoable, is refused as an argument and as the target
        of a change; so is what a subscriber hears being deleted. Cut and paste with no diagram open
        are refused. Each refusal changes nothing, and undone the delete gives elements that take
        changes again."""
        morvane = self.morvane
        app = morvane.connect(timeout=60)
        factory = app.UMLFactory
        manager = app.ProjectManager
        publisher = app.EventPublisher
        project = app.GetProject()
        parts = factory.CreatePackage(project)
        parts.Name = "Parts"
        app.DeleteModel(parts)
        fragment = os.path.join(self.folder.name, "Parts.mvf")
        unit = os.path.join(self.folder.name, "Parts.mvu")

        def answer(step) -> str:
            try:
                step()
            except morvane.MorvaneError as failure:
                return failure.description
            return "done"

        def rename() -> None:
            parts.Name = "Renamed"

        for name, step in (("ExportModelFragment", lambda: manager.ExportModelFragment(parts, fragment)),
                           ("SeparateUnit", lambda: manager.SeparateUnit(parts, unit)),
                           ("rename", rename),
                           ("CreateClass", lambda: factory.CreateClass(parts)),
                           ("ImportFramework", lambda: manager.ImportFramework(parts, "Collections"))):
            with self.subTest(name):
                self.assertEqual(answer(step), IMPROPER)
                self.assertFalse(os.path.exists(fragment) or os.path.exists(unit))
                self.assertEqual((parts.Name, parts.GetOwnedElementCount()), ("Parts", 0))
                self.assertEqual(manager.GetUnitDocumentCount(), 0)
        app.Undo()  # the delete: no refusal left a step of its own
        self.assertEqual(project.GetOwnedElementAt(0).GetGuid(), parts.GetGuid())
        rename()
        self.assertEqual(parts.Name, "Renamed")

        # A subscriber told of a delete changes what is being deleted.
        wheel = factory.CreateClass(parts)
        wheel.Name = "Wheel"
        wheel_view = factory.CreateClassView(factory.CreateClassDiagram(parts).DiagramView, wheel)
        wheel_view.Left = 40
        answers = {}

        def left() -> None:
            wheel_view.Left = 200

        def name() -> None:
            wheel.Name = "Tyre"

        def documentation() -> None:
            wheel.Documentation = "round"

        def tamper(_kind: int) -> None:
            if not answers:
                answers.update({"Name": answer(name), "Documentation": answer(documentation),
                                "stereotype": answer(lambda: wheel.SetStereotype("part")), "Left": answer(left)})

        publisher.Subscribe(tamper, morvane.EVK_ELEMENTS_DELETED)
        app.DeleteModel(wheel)
        publisher.UnsubscribeAll(tamper)
        self.assertEqual(answers, dict.fromkeys(("Name", "Documentation", "stereotype", "Left"), IMPROPER))
        app.Undo()
        self.assertEqual((wheel.Name, wheel.Documentation, wheel.StereotypeName, wheel_view.Left),
                         ("Wheel", "", "", 40))

        # No diagram is open here: nothing to cut from or paste into.
        app.SelectionManager.DeselectAll()
        app.Copy()
        self.assertIn(NO_DIAGRAM, answer(app.Paste))
        self.assertIn(NO_DIAGRAM, answer(app.Cut))
        self.assertEqual(parts.GetOwnedElementCount(), 1)
        self.assertTrue(app.CanRedo())  # no refusal made a step: the delete is still there to redo
        del app, factory, manager, publisher, project, parts, wheel, wheel_view

    def test_a_script_builds_a_model_of_many_kinds_and_reads_it_back(self) -> None:
        morvane = self.morvane
        app = morvane.connect(timeout=60)
        factory = app.UMLFactory
        project = app.GetProject()
        sales = factory.CreatePackage(project)
        sales.Name = "Sales"
        order = factory.CreateClass(sales)
        order.Name = "Order"
        item = factory.CreateClass(sales)
        item.Name = "Item"
        priced = factory.CreateInterface(sales)
        size = factory.CreateAttribute(order)
        size.SetType2("Item")
        total = factory.CreateOperation(order)
        factory.CreateParameter(total).SetType(item)
        association = factory.CreateAssociation(sales, order, item)
        factory.CreateGeneralization(sales, order, item)
        factory.CreateRealization(sales, order, priced)
        factory.CreateActor(sales)
        factory.CreateUseCase(sales)
        machine = factory.CreateStateMachine(order)
        factory.CreatePseudostate(machine.Top)
        diagram = factory.CreateClassDiagram(sales)
        surface = diagram.DiagramView
        order_view = factory.CreateClassView(surface, order)
        item_view = factory.CreateClassView(surface, item)
        item_view.Left = 400
        edge = factory.CreateAssociationView(surface, association, order_view, item_view)
        edge.LineStyle = morvane.lsOblique
        points = edge.Points
        before = points.GetPointCount()  # no route until the edge is drawn or given one
        points.BeginUpdate()
        points.ClearPoints()
        for x, y in ((50, 20), (200, 300), (450, 20)):
            points.AddPoint(x, y)
        points.EndUpdate()

        found = app.FindByPathname("Project::Sales::Order")
        self.assertEqual(found.GetGuid(), order.GetGuid())
        self.assertEqual([sales.GetOwnedElementAt(i).GetClassName() for i in range(sales.GetOwnedElementCount())],
                         ["UMLClass", "UMLClass", "UMLInterface", "UMLAssociation", "UMLGeneralization",
                          "UMLRealization", "UMLActor", "UMLUseCase"])
        self.assertEqual(sales.GetOwnedDiagramAt(0).GetGuid(), diagram.GetGuid())
        self.assertEqual(machine.Top.GetSubvertexAt(0).GetClassName(), "UMLPseudostate")
        self.assertEqual(size.TypeExpression, "Item")
        self.assertEqual(size.Type_.GetGuid(), item.GetGuid())
        self.assertEqual(total.GetParameterAt(0).Type_.GetGuid(), item.GetGuid())
        ends = [association.GetConnectionAt(i) for i in range(2)]
        self.assertEqual(ends[0].GetOtherSide().GetGuid(), ends[1].GetGuid())
        self.assertEqual(edge.Tail.GetGuid(), order_view.GetGuid())
        self.assertEqual(points.GetPointCount(), 3)
        self.assertEqual((points.GetPointX(1), points.GetPointY(1)), (200, 300))
        with self.assertRaises(morvane.MorvaneError) as failure:
            points.GetPointX(3)
        self.assertEqual(failure.exception.code, 0x80070057)
        self.assertEqual(surface.GetOwnedViewCount(), 3)
        self.assertTrue(app.MetaModel.FindMetaClass("UMLClass").IsKindOf("Model"))
        # The route was one undo step.
        app.Undo()
        self.assertEqual(points.GetPointCount(), before)
        del app, project, factory, sales, order, item, priced, size, total, association, machine, diagram
        del surface, order_view, item_view, edge, points, found, ends

    def test_a_script_that_drops_many_objects_at_once_is_answered(self) -> None:
        """The releases of the objects a script dropped go out with its next call, and the
        program answers each: the client reads those answers while it writes, or both would
        wait for ever once the program paused the client for its unread answers."""
        morvane = self.morvane
        app = morvane.connect(timeout=60)
        connection = app._connection
        connection._socket.settimeout(10)  # a client stuck writing fails the test instead of hanging it
        project = app.GetProject()
        # The program hands out an object per call; it answers the release of a number it never
        # handed out as any other, so wrappers of such numbers stand for a script's many calls.
        held = [morvane.AutoObject(connection, number, "") for number in range(10**6, 10**6 + 100_000)]
        del held
        self.assertEqual(project.GetClassName(), "UMLProject")
        self.assertEqual(connection._released, [])
        del app, project

    def test_subscribed_scripts_changing_the_model_at_once_are_served_in_turn(self) -> None:
        """Two scripts subscribed to additions, whose handlers read the project's name, make, name
        and count classes at the same time, and a third one reads in its main flow meanwhile: a
        call one sends while another's change is told waits for that change instead of being
        refused, and every call gets its answer, also one answered while a handler's call
        waits."""
        morvane = self.morvane
        app = morvane.connect(timeout=60)  # keeps the program running
        count = 200
        scripts = [subprocess.Popen([sys.executable, "-c", SUBSCRIBED_CLIENT, prefix, str(number)],
                                    stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True, env=os.environ)
                   for prefix, number in (("A", count), ("B", count), ("", 2 * count))]
        for script in scripts:
            self.assertEqual(script.stdout.readline().strip(), "ready")
        for script in scripts:
            script.stdin.write("go\n")
            script.stdin.flush()
        results = []
        for script in scripts:
            try:
                output, _ = script.communicate(timeout=120)
            except subprocess.TimeoutExpired:
                for each in scripts:
                    each.kill()
                    each.communicate()
                self.fail("a script waits for an answer for ever")
            self.assertEqual(script.returncode, 0)
            results.append(json.loads(output))
        project = app.GetProject()
        self.assertEqual(results, [{"refused": [], "read": [project.Name], "missed": []}] * 3)
        names = sorted(project.GetOwnedElementAt(i).Name for i in range(project.GetOwnedElementCount()))
        self.assertEqual(names, sorted(f"{prefix}{number}" for prefix in "AB" for number in range(count)))

    def test_subscribed_scripts_making_saving_and_undoing_at_random_leave_the_program_whole(self) -> None:
        """Three scripts subscribed to every event with handlers that only read make, rename,
        save, undo and redo at random for a few seconds (MORVANE_CHAOS_SECONDS, seed
        MORVANE_CHAOS_SEED): another's change never runs inside a call under way, so no element
        is freed under the call that made it; what a script meets is a clean refusal of an element
        another took back, never a lost connection."""
        morvane = self.morvane
        seconds = os.environ.get("MORVANE_CHAOS_SECONDS", "3")
        seed = os.environ.get("MORVANE_CHAOS_SEED", "117")
        app = morvane.connect(timeout=60)  # keeps the program running
        scripts = [subprocess.Popen([sys.executable, "-c", CHAOS_CLIENT, seed, seconds, str(index), self.folder.name],
                                    stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True, env=os.environ)
                   for index in range(3)]
        for script in scripts:
            self.assertEqual(script.stdout.readline().strip(), "ready")
        for script in scripts:
            script.stdin.write("go\n")
            script.stdin.flush()
        results = []
        for script in scripts:
            try:
                output, _ = script.communicate(timeout=float(seconds) + 120)
            except subprocess.TimeoutExpired:
                for each in scripts:
                    each.kill()
                    each.communicate()
                self.fail("a script waits for an answer for ever")
            self.assertEqual(script.returncode, 0, "a script lost the program")
            results.append(json.loads(output))
        for result in results:
            self.assertGreater(result["done"].get("make", 0), 0, result)
            self.assertGreater(result["heard"], 0, result)
            # Only what others took back, out of the model or freed, is refused.
            self.assertLessEqual(set(result["refused"]),
                                 {IMPROPER, "The object of this automation object no longer exists"}, result)
        self.assertEqual(app.GetProject().GetClassName(), "UMLProject")

    def test_a_handler_that_reads_after_its_answer_time_leaves_no_call_unanswered(self) -> None:
        """A subscriber that works longer than the program awaits its answer is left behind, and
        the change it heard of is answered while it works: its read afterwards and the change
        both get their answers."""
        morvane = self.morvane
        answer_time = 0.5
        shorten_answer_time(self, answer_time)
        app = morvane.connect(timeout=60)  # keeps the program running
        script = subprocess.Popen([sys.executable, "-c", SLOW_HANDLER_CLIENT, str(2 * answer_time)],
                                  stdout=subprocess.PIPE, text=True, env=os.environ)
        try:
            output, _ = script.communicate(timeout=60)
        except subprocess.TimeoutExpired:
            script.kill()
            script.communicate()
            self.fail("the script waits for an answer for ever")
        self.assertEqual(script.returncode, 0)
        self.assertEqual(json.loads(output), {"read": [app.GetProject().Name], "made": "Late"})

    def test_a_clients_group_bracket_is_its_own(self) -> None:
        """End and Cancel act on the calling client's bracket, and a cancel never takes back what
        the other client made meanwhile: it is refused, changing nothing, and the bracket stays
        open for its client to end. A client looping Begin, make, Cancel beside four others that
        make classes takes back none of theirs."""
        morvane = self.morvane
        clients = {"A": morvane.connect(timeout=60), "B": morvane.connect(timeout=60)}
        app = clients["A"]
        for steps, refused, remains, one_step in BRACKET_ROWS:
            app.ProjectManager.NewProject()
            answered = []
            for step in steps.split():
                client = clients[step[0]]
                try:
                    if step[1] == "(":
                        client.BeginGroupAction()
                    elif step[1] == ")":
                        client.EndGroupAction()
                    elif step[1] == "!":
                        client.CancelGroupAction()
                    else:
                        client.UMLFactory.CreateClass(client.GetProject()).Name = step[2:]
                except morvane.MorvaneError as error:
                    self.assertIn(OTHERS_IN_GROUP, error.description, steps)
                    answered.append(step)
            project = app.GetProject()
            names = [project.GetOwnedElementAt(i).Name for i in range(project.GetOwnedElementCount())]
            self.assertEqual((answered, names), (refused, remains), steps)
            self.assertEqual(app.CanUndo(), one_step, steps)
            app.Undo()
            self.assertEqual(project.GetOwnedElementCount(), 0, steps)
            self.assertFalse(app.CanUndo(), steps)

        app.ProjectManager.NewProject()
        others = [morvane.connect(timeout=60) for _ in range(4)]
        stop = threading.Event()
        refusals = []
        failures = []

        def loop_and_cancel(client) -> None:
            project = client.GetProject()
            try:
                for n in itertools.count():
                    if stop.is_set():
                        return
                    client.BeginGroupAction()
                    client.UMLFactory.CreateClass(project).Name = f"Looped{n}"
                    try:
                        client.CancelGroupAction()
                    except morvane.MorvaneError as error:
                        refusals.append(error.description)
                        client.EndGroupAction()
            except Exception as error:  # reported by the test, not lost with the thread
                failures.append(error)

        def make_classes(client, number: int) -> None:
            project = client.GetProject()
            try:
                for k in range(20):
                    client.UMLFactory.CreateClass(project).Name = f"W{number}_{k}"
                    time.sleep(0.005)
            except Exception as error:  # reported by the test, not lost with the thread
                failures.append(error)

        looper = threading.Thread(target=loop_and_cancel, args=(clients["B"],))
        makers = [threading.Thread(target=make_classes, args=(client, number)) for number, client in enumerate(others)]
        looper.start()
        for maker in makers:
            maker.start()
        for maker in makers:
            maker.join()
        stop.set()
        looper.join()
        self.assertEqual(failures, [])
        project = app.GetProject()
        names = [project.GetOwnedElementAt(i).Name for i in range(project.GetOwnedElementCount())]
        self.assertEqual(sorted(name for name in names if not name.startswith("Looped")),
                         sorted(f"W{number}_{k}" for number in range(4) for k in range(20)))
        self.assertTrue(all(OTHERS_IN_GROUP in text for text in refusals))
        self.assertTrue(app.CanUndo())


    def test_a_cancel_after_the_history_lost_the_clients_work_is_refused(self) -> None:
        """A client makes a class in its bracket; then it saves, another client saves or clears the
        history: its cancel is refused, changing nothing, and the bracket stays open for it to end.
        The class stays, as it is in the saved file."""
        morvane = self.morvane
        clients = {"A": morvane.connect(timeout=60), "B": morvane.connect(timeout=60)}
        app = clients["A"]
        for emptier in ("A saves", "B saves", "B clears"):
            with self.subTest(emptier):
                app.ProjectManager.NewProject()
                file = os.path.join(self.folder.name, emptier.replace(" ", "_") + ".mvj")
                app.ProjectManager.SaveProjectAs(file)
                app.BeginGroupAction()
                app.UMLFactory.CreateClass(app.GetProject()).Name = "Kept"
                other = clients[emptier[0]]
                if emptier.endswith("saves"):
                    other.ProjectManager.SaveProject()
                else:
                    other.ClearHistory()
                with self.assertRaises(morvane.MorvaneError) as refusal:
                    app.CancelGroupAction()
                self.assertIn(HISTORY_EMPTIED, refusal.exception.description)
                project = app.GetProject()
                self.assertEqual(project.GetOwnedElementCount(), 1)
                self.assertFalse(app.CanUndo())  # the bracket is still open
                app.EndGroupAction()
                self.assertEqual(project.GetOwnedElementAt(0).Name, "Kept")
                self.assertFalse(app.CanUndo())  # no step holds the class: the history lost it
                if emptier.endswith("saves"):
                    with open(file, encoding="utf-8") as saved:
                        self.assertIn("Kept", saved.read())

    def test_a_paste_of_a_model_that_pastes_nothing_says_why(self) -> None:
        """A script's paste of a copied model with none selected, several, or one that cannot hold
        the copy is refused with the reason (no box waits for an answer) and pastes nothing."""
        morvane = self.morvane
        app = morvane.connect(timeout=60)
        factory = app.UMLFactory
        selection = app.SelectionManager
        project = app.GetProject()
        model = factory.CreateModel(project)
        order = factory.CreateClass(model)
        attribute = factory.CreateAttribute(order)

        def paste(copied, targets) -> str:
            selection.DeselectAll()
            selection.SelectModel(copied)
            app.Copy()
            selection.DeselectAll()
            for target in targets:
                selection.SelectAdditionalModel(target)
            try:
                app.Paste()
            except morvane.MorvaneError as failure:
                return failure.description
            return "done"

        for name, copied, targets, refusal in (("nothing selected", order, [], NONE_SELECTED),
                                               ("two selected", order, [model, order], SEVERAL_SELECTED),
                                               ("a class into the project", order, [project], IMPROPER),
                                               ("an attribute into a model", attribute, [model], IMPROPER),
                                               ("a model into a class", model, [order], IMPROPER)):
            with self.subTest(name):
                self.assertIn(refusal, paste(copied, targets))
                self.assertEqual((project.GetOwnedElementCount(), model.GetOwnedElementCount(),
                                  order.GetOwnedElementCount(), order.GetAttributeCount()), (1, 1, 0, 1))
                self.assertEqual(app.CanRedo(), False)
                app.Undo()  # the attribute, made last: no refusal left a step of its own
                self.assertEqual(order.GetAttributeCount(), 0)
                app.Redo()
        self.assertEqual(paste(order, [model]), "done")
        self.assertEqual(model.GetOwnedElementCount(), 2)


class RawClient:
    """A client speaking the protocol by hand, as a careless or hostile one would."""

    def __init__(self, patient: bool = False) -> None:
        """A full listen queue refuses at once; a patient client tries again for a while."""
        self.socket = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
        self.socket.settimeout(2)
        deadline = time.monotonic() + (20 if patient else 0)
        while True:
            try:
                self.socket.connect(socket_path_of_test())
                break
            except BlockingIOError:
                if time.monotonic() >= deadline:
                    self.socket.close()
                    raise
                time.sleep(0.05)
            except OSError:
                self.socket.close()
                raise
        self.input = b""
        self.next_id = 100

    def send(self, message) -> None:
        self.socket.sendall((message if isinstance(message, bytes) else json.dumps(message).encode()) + b"\n")

    def line(self, timeout: float = 10.0) -> dict | None:
        """The next message; None when the program closed the connection."""
        self.socket.settimeout(timeout)
        while b"\n" not in self.input:
            try:
                chunk = self.socket.recv(65536)
            except ConnectionResetError:
                return None  # closed with the request unread
            if not chunk:
                return None
            self.input += chunk
        line, _, self.input = self.input.partition(b"\n")
        return json.loads(line)

    def call(self, request: dict) -> dict:
        self.next_id += 1
        request["id"] = self.next_id
        self.send(request)
        while True:
            message = self.line()
            if message is None or message.get("id") == self.next_id:
                return message

    def object(self, request: dict) -> int:
        answer = self.call(request)
        return answer["result"]["object"]

    def close(self) -> None:
        self.socket.close()


def socket_path_of_test() -> str:
    import morvane
    return morvane.socket_path()


class HostileClientTest(unittest.TestCase):
    """Clients that would crash or stall the program, each against its own program."""

    def setUp(self) -> None:
        self.folder = tempfile.TemporaryDirectory()
        os.makedirs(os.path.join(self.folder.name, "run"), mode=0o700)
        os.makedirs(os.path.join(self.folder.name, "reg"))
        os.environ.update(environment(self.folder.name))
        sys.path.insert(0, MODULE_DIR)
        import morvane
        self.morvane = morvane
        self.raw: list[RawClient] = []

    def tearDown(self) -> None:
        for client in self.raw:
            client.close()
        self.folder.cleanup()

    def raw_client(self, patient: bool = False) -> RawClient:
        client = RawClient(patient)
        self.raw.append(client)
        return client

    def publisher_of(self, client: RawClient) -> int:
        application = client.object({"op": "create"})
        return client.object({"op": "invoke", "object": application, "name": "EventPublisher", "flags": 2,
                              "args": []})

    def subscribed_client(self, kind: int) -> tuple[RawClient, int, int]:
        """A client whose subscriber 1 hears the kind: the client, its publisher and its project."""
        client = self.raw_client()
        application = client.object({"op": "create"})
        publisher = client.object({"op": "invoke", "object": application, "name": "EventPublisher", "flags": 2,
                                   "args": []})
        project = client.object({"op": "invoke", "object": application, "name": "GetProject", "args": []})
        answer = client.call({"op": "invoke", "object": publisher, "name": "Subscribe", "args": [{"sink": 1}, kind]})
        self.assertNotIn("error", answer)
        return client, publisher, project

    def test_a_subscriber_that_edits_while_a_change_runs_is_refused_at_once(self) -> None:
        morvane = self.morvane
        app = morvane.connect(timeout=60)
        project = app.GetProject()
        publisher = app.EventPublisher
        heard = []

        def edit_again(kind: int) -> None:
            heard.append(kind)
            project.Documentation = project.Documentation + "."

        publisher.Subscribe(edit_again, morvane.EVK_MODELS_CHANGED)
        with self.assertRaises(morvane.MorvaneError) as failure:
            project.Documentation = "start"
        self.assertIn(REFUSED, failure.exception.description)
        # The edit's own notification could only read; the edit is one step.
        self.assertEqual(heard, [morvane.EVK_MODELS_CHANGED])
        self.assertEqual(project.Documentation, "start")
        publisher.UnsubscribeAll(edit_again)
        project.Documentation = "after"
        app.Undo()
        self.assertEqual(project.Documentation, "start")
        app.Undo()
        self.assertEqual(project.Documentation, "")

    def test_a_script_that_reacts_to_every_notification_ends_with_a_clear_error(self) -> None:
        morvane = self.morvane
        app = morvane.connect(timeout=60)
        project = app.GetProject()
        classes = [app.UMLFactory.CreateClass(project) for _ in range(2)]
        selection = app.SelectionManager
        publisher = app.EventPublisher
        heard = []

        def select_other(kind: int) -> None:
            heard.append(kind)
            selection.SelectModel(classes[len(heard) % 2])

        publisher.Subscribe(select_other, morvane.EVK_SELECTION_CHANGED)
        with self.assertRaises(morvane.MorvaneError) as failure:
            selection.SelectModel(classes[0])
        self.assertEqual(failure.exception.code, 0x80010001)
        self.assertIn("a subscriber may only read properties", failure.exception.description)
        # Four notifications nested, the innermost one's change refused; the program lives on.
        self.assertEqual(heard, [morvane.EVK_SELECTION_CHANGED] * 4)
        self.assertEqual(selection.GetSelectedModelAt(0).GetGuid(), classes[1].GetGuid())
        publisher.UnsubscribeAll(select_other)
        selection.SelectModel(classes[0])
        self.assertEqual(selection.GetSelectedModelAt(0).GetGuid(), classes[0].GetGuid())

    def test_a_subscriber_cannot_change_what_a_step_handles(self) -> None:
        """A subscriber deletes the class whose creation is undone, cleans up a deleted class's
        association, vetoes new classes: each is refused, and undo, redo, freeing the history and
        saving go on with the model whole."""
        morvane = self.morvane
        app = morvane.connect(timeout=60)
        factory = app.UMLFactory
        publisher = app.EventPublisher
        manager = app.ProjectManager

        def models() -> list[str]:
            project = app.GetProject()
            return sorted(f"{e.GetClassName()} {e.Name}"
                          for e in (project.GetOwnedElementAt(i) for i in range(project.GetOwnedElementCount())))

        def refused(step) -> None:
            with self.assertRaises(morvane.MorvaneError) as failure:
                step()
            self.assertIn(REFUSED, failure.exception.description)

        def saved_and_opened(name: str) -> None:
            before = models()
            file = os.path.join(self.folder.name, name + ".mvj")
            manager.SaveProjectAs(file)
            self.assertFalse(app.CanUndo())
            self.assertEqual(models(), before)
            manager.OpenProject(file)
            self.assertEqual(models(), before)

        # Deleting the class whose creation is undone.
        project = app.GetProject()
        factory.CreateClass(project)
        k = factory.CreateClass(project)

        def delete_k(_kind: int) -> None:
            app.DeleteModel(k)

        publisher.Subscribe(delete_k, morvane.EVK_ELEMENTS_DELETING)
        refused(app.Undo)
        publisher.UnsubscribeAll(delete_k)
        self.assertEqual(models(), ["UMLClass Class1"])
        app.Undo()
        app.Redo()
        app.Redo()
        self.assertEqual(models(), ["UMLClass Class1", "UMLClass Class2"])
        app.ClearHistory()
        saved_and_opened("undone")

        # Cleaning up a deleted class's association.
        manager.NewProject()
        project = app.GetProject()
        a, b = factory.CreateClass(project), factory.CreateClass(project)
        association = factory.CreateAssociation(project, a, b)

        def clean_up(_kind: int) -> None:
            app.DeleteModel(association)

        publisher.Subscribe(clean_up, morvane.EVK_ELEMENTS_DELETING)
        refused(lambda: app.DeleteModel(a))
        publisher.UnsubscribeAll(clean_up)
        self.assertEqual(models(), ["UMLClass Class2"])
        app.Undo()
        self.assertEqual(models(), ["UMLAssociation ", "UMLClass Class1", "UMLClass Class2"])
        app.Redo()
        saved_and_opened("cleaned")

        # Vetoing new classes.
        manager.NewProject()
        project = app.GetProject()

        def veto(_kind: int) -> None:
            app.DeleteModel(publisher.GetEventArgModelAt(0))

        publisher.Subscribe(veto, morvane.EVK_ELEMENTS_ADDED)
        refused(lambda: factory.CreateClass(project))
        app.Undo()
        refused(app.Redo)
        app.Undo()
        publisher.UnsubscribeAll(veto)
        self.assertEqual(models(), [])
        saved_and_opened("vetoed")
        self.assertEqual(app.GetProject().GetClassName(), "UMLProject")

    def test_a_subscriber_of_what_a_delete_deselects_or_a_refused_take_back_leaves_it_whole(self) -> None:
        """A delete tells the selection it empties before it runs: a subscriber that then starts a
        new project is refused, not left to free what the delete holds. A subscriber whose take-back
        of its bracket is refused during a change still ends that bracket."""
        morvane = self.morvane
        app = morvane.connect(timeout=60)
        app.ProjectManager.NewProject()
        project = app.GetProject()
        publisher = app.EventPublisher
        doomed = app.UMLFactory.CreateClass(project)
        app.SelectionManager.SelectModel(doomed)

        def new_project(_kind: int) -> None:
            app.ProjectManager.NewProject()

        publisher.Subscribe(new_project, morvane.EVK_SELECTION_CHANGED)
        with self.assertRaises(morvane.MorvaneError) as failure:
            app.DeleteModel(doomed)
        publisher.UnsubscribeAll(new_project)
        self.assertIn(REFUSED, failure.exception.description)
        self.assertEqual(app.GetProject().GetOwnedElementCount(), 0)
        app.Undo()
        self.assertEqual(app.GetProject().GetOwnedElementAt(0).Name, "Class1")

        heard = []

        def take_back(kind: int) -> None:
            heard.append(kind)
            app.BeginGroupAction()
            try:
                app.CancelGroupAction()
            finally:
                app.EndGroupAction()

        publisher.Subscribe(take_back, morvane.EVK_ELEMENTS_ADDED)
        for _ in range(2):
            with self.assertRaises(morvane.MorvaneError):
                app.UMLFactory.CreateClass(project)
        publisher.UnsubscribeAll(take_back)
        self.assertEqual(heard, [morvane.EVK_ELEMENTS_ADDED] * 2)
        self.assertEqual(app.GetProject().GetOwnedElementCount(), 3)
        app.Undo()
        app.Undo()
        self.assertEqual(app.GetProject().GetOwnedElementCount(), 1)

    def test_a_subscriber_that_clears_the_history_during_undo_or_redo_leaves_it_empty(self) -> None:
        morvane = self.morvane
        app = morvane.connect(timeout=60)
        app.ProjectManager.NewProject()
        factory = app.UMLFactory
        publisher = app.EventPublisher
        for kind, step in ((morvane.EVK_ELEMENTS_DELETED, "Redo"), (morvane.EVK_ELEMENTS_ADDED, "Undo")):
            package = factory.CreatePackage(app.GetProject())
            app.DeleteModel(package)
            if step == "Redo":
                app.Undo()

            def clear(_kind: int) -> None:
                app.ClearHistory()

            publisher.Subscribe(clear, kind)
            getattr(app, step)()
            publisher.UnsubscribeAll(clear)
            self.assertFalse(app.CanUndo(), step)
            self.assertFalse(app.CanRedo(), step)
            app.Undo()
            app.Redo()
            app.ClearHistory()
            self.assertFalse(app.CanUndo(), step)
        # The program is still there to answer.
        self.assertEqual(app.GetProject().GetOwnedElementCount(), 1)

    def test_a_client_that_does_not_answer_notifications_loses_its_subscriptions(self) -> None:
        morvane = self.morvane
        app = morvane.connect(timeout=60)
        project = app.GetProject()
        silent = self.raw_client()
        publisher = self.publisher_of(silent)
        for sink in (1, 2, 3):
            answer = silent.call({"op": "invoke", "object": publisher, "name": "SubscribeAll", "args": [{"sink": sink}]})
            self.assertNotIn("error", answer)
        # The first event waits for the silent client once; then it hears nothing more.
        started = time.monotonic()
        project.Documentation = "first"
        self.assertLess(time.monotonic() - started, 8)
        started = time.monotonic()
        for text in ("second", "third", "fourth"):
            project.Documentation = text
        self.assertLess(time.monotonic() - started, 6)  # not five seconds each
        self.assertEqual(project.Documentation, "fourth")

        # One client holds at most 64 subscribers.
        other = self.raw_client()
        publisher = self.publisher_of(other)
        for sink in range(1, 65):
            answer = other.call({"op": "invoke", "object": publisher, "name": "Subscribe",
                                 "args": [{"sink": sink}, morvane.EVK_UNIT_OPENED]})
            self.assertNotIn("error", answer)
        answer = other.call({"op": "invoke", "object": publisher, "name": "Subscribe",
                             "args": [{"sink": 65}, morvane.EVK_UNIT_OPENED]})
        self.assertEqual(answer["error"]["code"], 0x80070057)
        self.assertIn("at most 64 subscribers", answer["error"]["description"])
        # At a time: a subscriber taken back frees its place for another.
        for sink in range(1, 11):
            answer = other.call({"op": "invoke", "object": publisher, "name": "Unsubscribe",
                                 "args": [{"sink": sink}, morvane.EVK_UNIT_OPENED]})
            self.assertNotIn("error", answer)
        for sink in range(65, 75):
            answer = other.call({"op": "invoke", "object": publisher, "name": "Subscribe",
                                 "args": [{"sink": sink}, morvane.EVK_UNIT_OPENED]})
            self.assertNotIn("error", answer)
        answer = other.call({"op": "invoke", "object": publisher, "name": "Subscribe",
                             "args": [{"sink": 75}, morvane.EVK_UNIT_OPENED]})
        self.assertIn("at most 64 subscribers", answer["error"]["description"])

    def test_silent_clients_cost_an_event_one_answer_time_together(self) -> None:
        """Clients that never answer are told of an event together and awaited together: the
        event waits about one answer time whatever their number, another client is served
        meanwhile, and once dropped they cannot hold the program up again by subscribing anew."""
        morvane = self.morvane
        answer_time = 2.0
        shorten_answer_time(self, answer_time)
        app = morvane.connect(timeout=60)
        project = app.GetProject()
        silent = [self.raw_client() for _ in range(6)]
        publishers = [self.publisher_of(client) for client in silent]

        def subscribe_silent() -> None:
            for client, publisher in zip(silent, publishers):
                for sink in (1, 2):
                    answer = client.call({"op": "invoke", "object": publisher, "name": "SubscribeAll",
                                          "args": [{"sink": sink}]})
                    self.assertNotIn("error", answer)

        subscribe_silent()
        other = self.raw_client()
        application = other.object({"op": "create"})
        other_project = other.object({"op": "invoke", "object": application, "name": "GetProject", "args": []})
        served = []

        def ask_meanwhile() -> None:
            time.sleep(answer_time / 4)
            other.send({"id": 7, "op": "invoke", "object": other_project, "name": "GetClassName", "args": []})
            served.append((time.monotonic(), other.line(timeout=30)))
            # A change of its own waits until the change under way is done, and is not refused.
            other.send({"id": 8, "op": "invoke", "object": other_project, "name": "Name", "flags": 4,
                        "args": ["Other"]})
            served.append((time.monotonic(), other.line(timeout=30)))

        asking = threading.Thread(target=ask_meanwhile)
        started = time.monotonic()
        asking.start()
        project.Documentation = "first"
        ended = time.monotonic()
        asking.join()
        self.assertLess(ended - started, 3 * answer_time)  # not one answer time per silent client
        self.assertEqual(served[0][1]["result"], "UMLProject")
        self.assertLess(served[0][0], ended)  # answered while the event still waited
        self.assertEqual(served[1][1]["id"], 8)
        self.assertNotIn("error", served[1][1])
        self.assertEqual(project.Name, "Other")

        # Dropped for their silence, they subscribe again: the next event does not wait for them.
        subscribe_silent()
        started = time.monotonic()
        project.Documentation = "second"
        self.assertLess(time.monotonic() - started, answer_time / 2)
        self.assertEqual(project.Documentation, "second")

    def test_a_subscribed_client_says_which_calls_its_handlers_make(self) -> None:
        """A call that names the notification being handled, or names none (as older clients send
        them), comes from the handler: it is refused while the change runs. One from the client's
        main flow waits until the change is done and is served then."""
        morvane = self.morvane
        app = morvane.connect(timeout=60)
        project = app.GetProject()
        name = project.Name
        client, publisher, project_number = self.subscribed_client(morvane.EVK_MODELS_CHANGED)
        changing = threading.Thread(target=setattr, args=(project, "Documentation", "changed"))
        changing.start()
        notification = client.line()
        self.assertEqual(notification["kind"], morvane.EVK_MODELS_CHANGED)
        for number, during in ((1, {"during": notification["notify"]}), (2, {}), (3, {"during": 0})):
            client.send({"id": number, "op": "invoke", "object": project_number, "name": "Name", "flags": 4,
                         "args": [f"renamed {number}"], **during})
        for number in (1, 2):
            answer = client.line()
            self.assertEqual(answer["id"], number)
            self.assertIn(REFUSED, answer["error"]["description"])
        client.send({"reply": notification["notify"], "result": 0})
        # The held rename runs once the change is done, and is told like any change.
        answer = client.line()
        while "notify" in answer:
            client.send({"reply": answer["notify"], "result": 0})
            answer = client.line()
        self.assertEqual(answer["id"], 3)
        self.assertNotIn("error", answer)
        changing.join()
        self.assertEqual((project.Documentation, project.Name), ("changed", "renamed 3"))
        client.call({"op": "invoke", "object": publisher, "name": "UnsubscribeAll", "args": [{"sink": 1}]})
        app.Undo()
        self.assertEqual((project.Documentation, project.Name), ("changed", name))

    def test_an_undo_or_redo_from_outside_a_handler_waits_for_the_change_under_way(self) -> None:
        """An undo or a redo a client sends from outside its handlers while a change waits for
        the subscribers is held and done once the change is, as other changes are, not answered
        success having done nothing."""
        morvane = self.morvane
        app = morvane.connect(timeout=60)
        factory = app.UMLFactory

        def two_made_one_undone() -> None:
            for _ in range(2):
                factory.CreateClass(app.GetProject())
            app.Undo()

        rows = (("Undo", morvane.EVK_ELEMENTS_ADDED, lambda: None, lambda: factory.CreateClass(app.GetProject()), []),
                ("Redo", morvane.EVK_ELEMENTS_DELETED, two_made_one_undone, app.Undo, ["Class1"]))
        for call, kind, prepare, step, left in rows:
            with self.subTest(call):
                app.ProjectManager.NewProject()
                prepare()
                client, _, client_project = self.subscribed_client(kind)
                application = client.object({"op": "create"})
                stepping = threading.Thread(target=step)
                stepping.start()
                notification = client.line(timeout=30)
                heard = notification["notify"]
                client.send({"id": 1, "op": "invoke", "object": application, "name": call, "args": [], "during": 0})
                client.send({"id": 2, "op": "invoke", "object": client_project, "name": "GetClassName", "args": [],
                             "during": heard})
                answers = [client.line(timeout=30)]  # its handler's read is served meanwhile
                client.send({"reply": heard, "result": 0})
                while len(answers) < 2:
                    message = client.line(timeout=30)
                    if "notify" in message:
                        client.send({"reply": message["notify"], "result": 0})
                    else:
                        answers.append(message)
                stepping.join()
                client.close()
                self.assertEqual([(answer["id"], answer.get("error")) for answer in answers], [(2, None), (1, None)])
                project = app.GetProject()
                self.assertEqual([project.GetOwnedElementAt(i).Name for i in range(project.GetOwnedElementCount())],
                                 left)

    def test_a_subscriber_that_keeps_sending_holds_an_event_a_few_answer_times_at_most(self) -> None:
        """A subscriber that never answers but trickles bytes, or keeps reading, holds its event a
        few answer times at most; a client that connects meanwhile is served during the wait."""
        morvane = self.morvane
        answer_time = 2.0
        bound = 3 * answer_time
        shorten_answer_time(self, answer_time)
        app = morvane.connect(timeout=60)
        project = app.GetProject()
        for behaviour in ("trickles", "reads"):
            with self.subTest(behaviour=behaviour):
                busy, _, busy_project = self.subscribed_client(morvane.EVK_MODELS_CHANGED)
                told, stop = threading.Event(), threading.Event()
                heard, served = [], []

                def keep_sending() -> None:
                    heard.append(busy.line(timeout=30))
                    told.set()
                    until = time.monotonic() + 4 * bound
                    while not stop.is_set() and time.monotonic() < until:
                        if behaviour == "trickles":
                            busy.socket.sendall(b" ")
                        else:
                            heard.append(busy.call({"op": "invoke", "object": busy_project, "name": "GetClassName",
                                                    "args": []}))
                        time.sleep(0.2)

                def connect_meanwhile() -> None:
                    told.wait(30)
                    time.sleep(answer_time / 2)
                    newcomer = self.raw_client()
                    application = newcomer.object({"op": "create"})
                    its_project = newcomer.object({"op": "invoke", "object": application, "name": "GetProject",
                                                   "args": []})
                    answer = newcomer.call({"op": "invoke", "object": its_project, "name": "GetClassName",
                                            "args": []})
                    served.append((time.monotonic(), answer))

                threads = [threading.Thread(target=keep_sending), threading.Thread(target=connect_meanwhile)]
                for thread in threads:
                    thread.start()
                started = time.monotonic()
                project.Documentation = behaviour
                ended = time.monotonic()
                stop.set()
                for thread in threads:
                    thread.join()
                self.assertLess(ended - started, bound + answer_time)
                self.assertIn("notify", heard[0])
                # Its reads were served while it kept the event waiting.
                self.assertEqual([answer["result"] for answer in heard[1:]],
                                 ["UMLProject"] * (len(heard) - 1 if behaviour == "reads" else 0))
                self.assertTrue(behaviour == "trickles" or len(heard) > 2)
                self.assertEqual(served[0][1]["result"], "UMLProject")
                self.assertLess(served[0][0], ended)  # answered while the event still waited
        self.assertEqual(project.Documentation, "reads")

    def test_a_subscriber_flooding_while_it_owes_an_answer_is_read_only_as_far_as_the_bound(self) -> None:
        """A subscriber that owes an answer sends a change, which waits for the change under way,
        then keeps sending reads behind it: the program takes about a mebibyte of them and reads
        no further while they wait, the event waits a few answer times at most, and afterwards
        every line taken is served in order."""
        morvane = self.morvane
        answer_time = 1.0
        shorten_answer_time(self, answer_time)
        app = morvane.connect(timeout=60)
        project = app.GetProject()
        flooder, _, flooder_project = self.subscribed_client(morvane.EVK_ELEMENTS_ADDED)
        read = b'{"id":%d,"op":"invoke","object":%d,"name":"GetClassName","args":[],"during":0}\n'
        cap = 32 * 1024 * 1024
        flood = b"".join(read % (number, flooder_project) for number in range(2, 2 + cap // len(read % (0, 0))))
        # Left behind should the program never answer.
        making = threading.Thread(target=app.UMLFactory.CreateClass, args=(project,), daemon=True)
        started = time.monotonic()
        making.start()
        self.assertIn("notify", flooder.line(timeout=30))
        flooder.send({"id": 1, "op": "invoke", "object": flooder_project, "name": "Name", "flags": 4,
                      "args": ["Flooded"], "during": 0})
        taken = 0
        flooder.socket.setblocking(False)
        while making.is_alive() and taken < len(flood) and time.monotonic() - started < 10 * answer_time:
            try:
                taken += flooder.socket.send(flood[taken:taken + 65536])
            except BlockingIOError:
                select.select([], [flooder.socket], [], 0.1)
        waited = time.monotonic() - started
        self.assertLess(taken, 4 * 1024 * 1024)
        self.assertLess(waited, 3 * answer_time + answer_time)
        making.join()
        flooder.socket.setblocking(True)
        end = flood.index(b"\n", taken) + 1 if taken < len(flood) else taken
        flooder.socket.sendall(flood[taken:end])  # the rest of the line it was in
        lines = flood[:end].count(b"\n")
        answered = []
        deadline = time.monotonic() + 60  # lines taken one by one from the front of all would take hours
        while len(answered) < 1 + lines and time.monotonic() < deadline:
            message = flooder.line(timeout=30)
            self.assertIsNotNone(message)
            answered.append(message.get("id"))
        self.assertEqual(answered, list(range(1, 2 + lines)))
        self.assertEqual(project.Name, "Flooded")

    def test_a_clients_lines_sent_together_are_answered_in_turn(self) -> None:
        """A subscribed client that owes an answer sends changes and reads at once: each runs once
        the one before it is done, never inside it, while its handler's calls about what a change
        of its own causes are served inside that change."""
        morvane = self.morvane
        app = morvane.connect(timeout=60)
        project = app.GetProject()
        client, _, client_project = self.subscribed_client(morvane.EVK_ELEMENTS_ADDED)
        application = client.object({"op": "create"})
        factory = client.object({"op": "invoke", "object": application, "name": "UMLFactory", "flags": 2,
                                 "args": []})
        making = threading.Thread(target=app.UMLFactory.CreateClass, args=(project,))
        making.start()
        make = {"op": "invoke", "object": factory, "name": "CreateClass", "args": [{"object": client_project}]}
        read = {"op": "invoke", "object": client_project, "name": "GetClassName", "args": []}

        def handle(notification: dict) -> None:
            # Its handler reads, then answers.
            heard = notification["notify"]
            client.send({"id": f"handler {heard}", **read, "during": heard})
            client.send({"reply": heard, "result": 0})

        notification = client.line(timeout=30)
        client.socket.sendall(b"".join(json.dumps({"id": number, **request, "during": 0}).encode() + b"\n"
                                       for number, request in ((901, make), (902, read), (903, make), (904, read))))
        handle(notification)
        answered = []
        while len(answered) < 7:
            message = client.line(timeout=30)
            self.assertIsNotNone(message)
            if "notify" in message:
                handle(message)
            else:
                self.assertNotIn("error", message)
                answered.append(message["id"])
        making.join()
        self.assertEqual(answered, ["handler 1", "handler 2", 901, 902, "handler 3", 903, 904])
        self.assertEqual(project.GetOwnedElementCount(), 3)

    def test_clients_that_read_slowly_or_not_at_all_do_not_stall_the_program(self) -> None:
        morvane = self.morvane
        app = morvane.connect(timeout=60)
        app._connection._socket.settimeout(20)  # a stalled program fails the test instead of hanging it
        project = app.GetProject()
        project.Documentation = "x" * 4_000_000

        # A client that reads its large answer a little at a time.
        slow = self.raw_client()
        application = slow.object({"op": "create"})
        project_number = slow.object({"op": "invoke", "object": application, "name": "GetProject", "args": []})
        slow.send({"id": 1, "op": "invoke", "object": project_number, "name": "Documentation", "flags": 2,
                   "args": []})
        stop = threading.Event()

        def trickle() -> None:
            while not stop.is_set():
                try:
                    if not slow.socket.recv(1024):
                        return
                except OSError:
                    return
                time.sleep(0.05)

        reader = threading.Thread(target=trickle)
        reader.start()
        try:
            started = time.monotonic()
            for _ in range(5):
                self.assertEqual(project.GetClassName(), "UMLProject")
            self.assertLess(time.monotonic() - started, 10)
        finally:
            stop.set()
            reader.join()

        # A client that asks for much and reads nothing: its requests wait for it, others do not.
        greedy = self.raw_client()
        application = greedy.object({"op": "create"})
        project_number = greedy.object({"op": "invoke", "object": application, "name": "GetProject", "args": []})
        for number in range(20):
            greedy.send({"id": 1000 + number, "op": "invoke", "object": project_number, "name": "Documentation",
                         "flags": 2, "args": []})
        time.sleep(1)
        started = time.monotonic()
        for _ in range(5):
            self.assertEqual(project.GetClassName(), "UMLProject")
        self.assertLess(time.monotonic() - started, 10)
        # Once it reads, it gets every answer.
        answered = []
        while len(answered) < 20:
            message = greedy.line(timeout=60)
            self.assertIsNotNone(message)
            self.assertEqual(len(message["result"]), 4_000_000)
            answered.append(message["id"])
        self.assertEqual(answered, list(range(1000, 1020)))

    def test_malformed_requests_are_answered_and_numbers_are_checked(self) -> None:
        app = self.morvane.connect(timeout=60)  # keeps the program running
        client = self.raw_client()
        application = client.object({"op": "create"})
        answer = client.call({"object": application, "name": "GetProject"})
        self.assertEqual(answer["error"]["code"], 0x80070057)
        self.assertIn('"op"', answer["error"]["description"])
        for number in (1.5, "1", 1e300, -1, None, [application]):
            with self.subTest(number=number):
                answer = client.call({"op": "invoke", "object": number, "name": "GetProject", "args": []})
                self.assertEqual(answer["error"]["code"], 0x80070057)
                self.assertIn("whole numbers", answer["error"]["description"])
                answer = client.call({"op": "release", "object": number})
                self.assertIn("whole numbers", answer["error"]["description"])
        publisher = client.object({"op": "invoke", "object": application, "name": "EventPublisher", "flags": 2,
                                   "args": []})
        for number in (0.5, "2", 1e300, -3):
            with self.subTest(sink=number):
                answer = client.call({"op": "invoke", "object": publisher, "name": "SubscribeAll",
                                      "args": [{"sink": number}]})
                self.assertIn("whole numbers", answer["error"]["description"])
        answer = client.call({"op": "invoke", "object": application, "name": "GetProject", "flags": 1 << 20,
                              "args": []})
        self.assertEqual(answer["error"]["code"], 0x80070057)
        # A reply with a number out of range, or no whole number, is refused before it is cast.
        for reply in ({"reply": 1e308, "result": 0}, {"reply": -1e308}, {"reply": 2.5}, {"reply": "1"},
                      {"reply": 1, "result": 1e308}, {"reply": 1, "result": -1e300}, {"reply": 1, "result": 0.5}):
            with self.subTest(reply=reply):
                client.send(reply)
                answer = client.line()
                self.assertIsNone(answer["id"])
                self.assertEqual(answer["error"]["code"], 0x80070057)
                self.assertIn("A reply names its notification by a whole number", answer["error"]["description"])
        # Still served.
        self.assertIn("object", client.call({"op": "invoke", "object": application, "name": "GetProject",
                                             "args": []})["result"])
        self.assertEqual(app.GetProject().GetClassName(), "UMLProject")

    def test_connections_are_bounded(self) -> None:
        morvane = self.morvane
        app = morvane.connect(timeout=60)
        extra = [self.raw_client(patient=True) for _ in range(70)]
        refused = []
        for client in extra:
            try:
                client.send({"id": 1, "op": "create"})
            except OSError:
                pass  # refused and closed already: its answer waits to be read
        for client in extra:
            message = client.line(timeout=20)
            if message is not None and message.get("id") is None:
                refused.append(message["error"]["description"])
                self.assertIsNone(client.line(timeout=20))  # and closed
        self.assertEqual(len(refused), 70 - 63)
        self.assertIn("at most 64 connections", refused[0])
        self.assertEqual(app.GetProject().GetClassName(), "UMLProject")

    def test_without_descriptors_the_listener_waits_instead_of_spinning(self) -> None:
        morvane = self.morvane
        limit = 48
        program = subprocess.Popen(
            [PROGRAM, "-Automation"], stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, env=os.environ,
            preexec_fn=lambda: resource.setrlimit(resource.RLIMIT_NOFILE, (limit, limit)))
        try:
            deadline = time.monotonic() + 60
            while not os.path.exists(morvane.socket_path()) and time.monotonic() < deadline:
                time.sleep(0.1)
            app = morvane.connect(timeout=60)
            # More clients than the program has descriptors for: it takes them until it has
            # none left, then its listen queue fills.
            flood = []
            stuck_since = time.monotonic()
            while len(flood) < 2 * limit and time.monotonic() - stuck_since < 3:
                try:
                    flood.append(self.raw_client())
                    stuck_since = time.monotonic()
                except OSError:
                    time.sleep(0.05)
            self.assertGreater(len(flood), limit - 10)
            time.sleep(1)

            def cpu_ticks() -> int:
                with open(f"/proc/{program.pid}/stat") as stat:
                    fields = stat.read().rsplit(")", 1)[1].split()
                return int(fields[11]) + int(fields[12])

            before = cpu_ticks()
            time.sleep(2)
            used = (cpu_ticks() - before) / os.sysconf("SC_CLK_TCK")
            self.assertLess(used, 0.5)  # seconds of processor time in two seconds
            for client in flood:
                client.close()
            self.raw.clear()
            # The sanitizers of a test build need a descriptor now and then themselves: nothing
            # is asked of the program before it has closed its ends.
            deadline = time.monotonic() + 20
            while len(os.listdir(f"/proc/{program.pid}/fd")) > limit - 8 and time.monotonic() < deadline:
                time.sleep(0.1)
            # Descriptors come back: the program serves again, old clients and new ones.
            self.assertEqual(app.GetProject().GetClassName(), "UMLProject")
            late = self.raw_client()
            late.send({"id": 1, "op": "create"})
            deadline = time.monotonic() + 20
            message = late.line(timeout=20)
            while message is not None and message.get("id") != 1 and time.monotonic() < deadline:
                message = late.line(timeout=20)
            self.assertIn("result", message)
            late.close()
            self.raw.clear()
            del app
        except BaseException:
            program.kill()  # holding the failed test's objects, it would not end by itself
            program.wait()
            raise
        try:
            program.wait(timeout=60)
        except subprocess.TimeoutExpired:
            program.kill()
            program.wait()
            raise


# What a question refused while the window is hidden begins with.
UNASKED = "창이 보이지 않아 다음 질문에 답할 사용자가 없으므로 요청을 거절했습니다.\r\n"

# A script against the real program with its window hidden: a project with a unit, then new and
# open while it is changed, while the unit's file is gone, and open while it is missing; then the
# two pickers. Prints each step's outcome (or the program's message) with the project's Modified
# and file name.
HIDDEN_WINDOW_CLIENT = """
import json, morvane, os, sys
folder = sys.argv[1]
shop, unit = os.path.join(folder, "shop.mvj"), os.path.join(folder, "Parts.mvu")
app = morvane.connect(timeout=60)
projects = app.ProjectManager

def step(name, call):
    try:
        call()
        result = "ok"
    except morvane.MorvaneError as error:
        result = error.description
    print(json.dumps([name, result, projects.Modified, projects.FileName]), flush=True)

projects.NewProject()
project = app.GetProject()
# A framework no registration has is refused, the project left unmodified.
step("framework Colections", lambda: projects.ImportFramework(project, "Colections"))
step("framework of no name", lambda: projects.ImportFramework(project, ""))
projects.SaveProjectAs(shop)
projects.SeparateUnit(app.UMLFactory.CreatePackage(project), unit)
projects.SaveProject()
app.UMLFactory.CreateClass(project)
step("new, changed", projects.NewProject)
step("open, changed", lambda: projects.OpenProject(shop))
projects.SaveProject()
os.remove(unit)
step("new, a unit's file gone", projects.NewProject)
step("open, a unit's file gone", lambda: projects.OpenProject(shop))
step("save", projects.SaveProject)
step("close", projects.CloseProject)
os.remove(unit)
step("open, a unit's file missing", lambda: projects.OpenProject(shop))
step("pick an element", lambda: app.ElementSelector.Execute("Pick one"))
step("pick elements", lambda: app.ElementListSelector.Execute(""))
# A view's numbers are held to what the window reaches.
project = app.GetProject()
surface = app.UMLFactory.CreateClassDiagram(project).DiagramView
view = app.UMLFactory.CreateClassView(surface, app.UMLFactory.CreateClass(project))
step("view at the far edge", lambda: setattr(view, "Left", 30000))
step("view beyond", lambda: setattr(view, "Left", 2147483647))
step("font beyond", lambda: setattr(view, "FontSize", 1001))
print(json.dumps(["view left", view.Left]), flush=True)
"""


# A script, the only client of the program: copies a documentation of 3 million Korean
# characters it has just read to another class, then sends a request longer than a line may
# hold to that class. Prints whether what it read was whole, what the long request met, whether
# the copy is whole after it and how many classes the project holds.
LONG_TEXT_CLIENT = """
import json, morvane
app = morvane.connect(timeout=60)
app.ProjectManager.NewProject()
project, factory = app.GetProject(), app.UMLFactory
first, second = factory.CreateClass(project), factory.CreateClass(project)
text = "가나다" * 1_000_000
first.Documentation = text
read = first.Documentation
second.Documentation = read
steps = [read == text]
try:
    second.Documentation = "x" * (16 * 1024 * 1024)
    steps.append("accepted")
except morvane.MorvaneError as error:
    steps.append(error.description)
steps += [second.Documentation == text, project.GetOwnedElementCount()]
print(json.dumps(steps), flush=True)
"""


class LongTextTest(unittest.TestCase):
    """Long texts between a script and the real program."""

    def test_a_script_sends_back_what_it_read_and_a_longer_request_is_refused(self) -> None:
        with tempfile.TemporaryDirectory() as folder, contextlib.ExitStack() as stack:
            program, env = start_real_program(self, stack.callback, folder, add_ins=False)
            client = start_client(stack.callback, env, LONG_TEXT_CLIENT)
            steps = json.loads(finish(self, client, "the long-text script", 120))
            self.assertTrue(steps[0])
            self.assertRegex(steps[1], r"^Refused: the request is \d+ bytes long, more than the 16777216 bytes a "
                                       r"request line may hold \(UTF-8\); nothing of it was done$")
            self.assertGreater(int(steps[1].split()[4]), 16 * 1024 * 1024)
            self.assertEqual(steps[2:], [True, 2])
            # The program served the script to its end, and ended once it had gone.
            self.assertTrue(ended_within(program, 10), "the program went on after its client had gone")
            self.assertEqual(program.returncode, 0)


class HiddenWindowTest(unittest.TestCase):
    """The real program started for automation, its window hidden, driven by a script."""

    def test_no_call_waits_on_a_box_while_the_window_is_hidden(self) -> None:
        with tempfile.TemporaryDirectory() as folder:
            runtime = os.path.join(folder, "run")
            os.makedirs(runtime, mode=0o700)
            registry = os.path.join(folder, "reg")
            shutil.copytree(os.path.join(MODULE_DIR, "registry"), registry)
            env = environment(folder)
            env.update({"MORVANE_REGISTRY_DIR": registry, "MORVANE_PROGRAM": os.path.join(MODULE_DIR, "morvane")})
            env.setdefault("ASAN_OPTIONS", "detect_leaks=0")
            with open(os.path.join(folder, "program.log"), "w+", encoding="utf-8") as log:
                program = subprocess.Popen([env["MORVANE_PROGRAM"], "-Automation"], env=env,
                                           stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=log)
                # Until it listens, the client would start a program of its own.
                socket_file = os.path.join(runtime, "morvane", "automation.sock")
                deadline = time.monotonic() + 60
                while not os.path.exists(socket_file) and program.poll() is None and time.monotonic() < deadline:
                    time.sleep(0.1)
                client = subprocess.Popen([sys.executable, "-c", HIDDEN_WINDOW_CLIENT, folder], env=env,
                                          stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
                try:
                    output, errors = client.communicate(timeout=90)
                except subprocess.TimeoutExpired:
                    client.kill()
                    program.kill()
                    output, errors = client.communicate()
                    self.fail(f"a call waited on a box nobody sees; done before it: {output}")
                finally:
                    try:
                        program.wait(timeout=60)
                    except subprocess.TimeoutExpired:
                        program.kill()
                        program.wait()
                log.seek(0)
                self.assertEqual(client.returncode, 0, errors)
                self.assertEqual(program.returncode, 0, log.read()[-2000:])
            steps = {line[0]: line[1:] for line in map(json.loads, output.splitlines())}
            shop = os.path.join(folder, "shop.mvj")
            refused = UNASKED + "변경 사항을 저장하시겠습니까?\r\n먼저 SaveProject"
            for name in ("new, changed", "open, changed", "new, a unit's file gone", "open, a unit's file gone"):
                result, modified, file_name = steps[name]
                self.assertTrue(result.startswith(refused), f"{name}: {result}")
                self.assertIn("CancelGroupAction", result, name)
                self.assertEqual((modified, file_name), (True, shop), name)
            self.assertEqual(steps["save"], ["ok", False, shop])
            self.assertEqual(steps["close"], ["ok", False, ""])
            # The open went on as after the box the window shows: the project without the unit.
            self.assertEqual(steps["open, a unit's file missing"],
                             ['파일 "Parts.mvu"을(를) 로드할 수 없습니다.', False, shop])
            # A picker nobody would see is refused at once, as a question is.
            unseen = "\r\n창을 보이게 하면(Visible) 사용자가 답할 수 있습니다."
            self.assertEqual(steps["pick an element"][0], UNASKED + "Pick one" + unseen)
            self.assertEqual(steps["pick elements"][0], UNASKED + "모델 요소를 선택하십시오." + unseen)
            self.assertEqual(steps["view at the far edge"][0], "ok")
            self.assertEqual(steps["view beyond"][0], "Left 2147483647 is out of range (-30000 to 30000)")
            self.assertEqual(steps["font beyond"][0], "FontSize 1001 is out of range (1 to 1000)")
            self.assertEqual(steps["view left"], [30000])
            for name, framework in (("framework Colections", "Colections"), ("framework of no name", "")):
                self.assertEqual(steps[name], [f'"{framework}"(이)라는 이름으로 등록된 프레임워크가 없습니다. '
                                               '등록된 프레임워크: "Collections"', False, ""])


def start_real_program(test: unittest.TestCase, at_end, folder: str,
                       add_ins: bool = True) -> tuple[subprocess.Popen, dict]:
    """The real program started for automation with its window hidden, listening; `at_end` takes
    what kills it should it still run then. Its standard error goes to program.log in the folder.
    Without `add_ins` none is registered, so no add-in holds an application object of its own."""
    runtime = os.path.join(folder, "run")
    os.makedirs(runtime, mode=0o700, exist_ok=True)
    registry = os.path.join(folder, "reg")
    shutil.copytree(os.path.join(MODULE_DIR, "registry"), registry,
                    ignore=None if add_ins else shutil.ignore_patterns("*-addin.reg"))
    env = environment(folder)
    env.update({"MORVANE_REGISTRY_DIR": registry, "MORVANE_PROGRAM": os.path.join(MODULE_DIR, "morvane")})
    env.setdefault("ASAN_OPTIONS", "detect_leaks=0")
    log = open(os.path.join(folder, "program.log"), "w+", encoding="utf-8")
    at_end(log.close)
    program = subprocess.Popen([env["MORVANE_PROGRAM"], "-Automation"], env=env, stdin=subprocess.DEVNULL,
                               stdout=subprocess.DEVNULL, stderr=log)
    at_end(stop, program)
    socket_file = os.path.join(runtime, "morvane", "automation.sock")
    deadline = time.monotonic() + 60
    while not os.path.exists(socket_file) and program.poll() is None and time.monotonic() < deadline:
        time.sleep(0.05)
    test.assertTrue(os.path.exists(socket_file), "the program does not listen")
    return program, env


def stop(process: subprocess.Popen) -> None:
    if process.poll() is None:
        process.kill()
    process.wait()
    for stream in (process.stdin, process.stdout, process.stderr):
        if stream is not None:
            stream.close()


def start_client(at_end, env: dict, script: str, *args: str) -> subprocess.Popen:
    """A script in a process of its own, told to go on through its standard input; `at_end` takes
    what kills it should it still run then."""
    client = subprocess.Popen([sys.executable, "-c", script, *args], env=env, stdin=subprocess.PIPE,
                              stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
    at_end(stop, client)
    return client


def line_of(client: subprocess.Popen, seconds: float) -> str | None:
    """The client's next line of output; None when none comes in time or it ended."""
    if not select.select([client.stdout], [], [], seconds)[0]:
        return None
    return client.stdout.readline().strip() or None


def finish(test: unittest.TestCase, client: subprocess.Popen, what: str, seconds: float = 20) -> str:
    """Tells the client to go on and returns its output once it has ended."""
    try:
        output, errors = client.communicate("go\n", timeout=seconds)
    except subprocess.TimeoutExpired:
        client.kill()
        output, _ = client.communicate()
        test.fail(f"{what}: no answer in {seconds} s; done before: {output}")
    test.assertEqual(client.returncode, 0, f"{what}: {errors}")
    return output


def ended_within(program: subprocess.Popen, seconds: float) -> bool:
    try:
        program.wait(timeout=seconds)
        return True
    except subprocess.TimeoutExpired:
        return False


# The first script: makes a new project and, for its row, changes it, calls Exit and leaves.
# "changed after the exit" sends its lines at once by hand, so that the close Exit posts comes
# after a change: Exit, a new project, the project, a class made in it (the project is the
# fourth object the connection is given). Prints what each call answered and, but for that
# row, whether the project is modified and open after the Exit.
EXITING_CLIENT = """
import json, morvane, socket, sys
row = sys.argv[1]
app = morvane.connect(timeout=60)
projects = app.ProjectManager
factory = app.UMLFactory
print("ready", flush=True)
sys.stdin.readline()
projects.NewProject()
if row == "changed":
    factory.CreateClass(app.GetProject())
if row == "changed after the exit":
    raw = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
    raw.connect(morvane.socket_path())
    lines = [{"op": "create"}, {"op": "invoke", "object": 1, "name": "ProjectManager", "flags": 2, "args": []},
             {"op": "invoke", "object": 1, "name": "UMLFactory", "flags": 2, "args": []}]
    batch = [{"op": "invoke", "object": 1, "name": "Exit", "args": []},
             {"op": "invoke", "object": 2, "name": "NewProject", "args": []},
             {"op": "invoke", "object": 1, "name": "GetProject", "args": []},
             {"op": "invoke", "object": 3, "name": "CreateClass", "args": [{"object": 4}]}]
    answers, stream = [], raw.makefile("rb")
    for number, request in enumerate(lines + batch, 1):
        request["id"] = number
    for request in lines:
        raw.sendall(json.dumps(request).encode() + b"\\n")
        answers.append(json.loads(stream.readline()))
    raw.sendall(b"".join(json.dumps(request).encode() + b"\\n" for request in batch))
    answers += [json.loads(stream.readline()) for _ in batch]
    print(json.dumps([answer.get("error", {}).get("description", "ok") for answer in answers]
                     + [answers[5]["result"]["object"]]), flush=True)
    raw.close()
    sys.exit()
try:
    app.Exit()
    result = "ok"
except morvane.MorvaneError as error:
    result = error.description
print(json.dumps([result, projects.Modified, app.GetProject() is not None]), flush=True)
"""

# A second script beside it: once the first has left, it makes a class of the name given in the
# project (a new one when none is open) and saves it as the file given.
BESIDE_CLIENT = """
import json, morvane, sys
app = morvane.connect(timeout=60)
print("ready", flush=True)
sys.stdin.readline()
projects = app.ProjectManager
if app.GetProject() is None:
    projects.NewProject()
app.UMLFactory.CreateClass(app.GetProject()).Name = sys.argv[2]
projects.SaveProjectAs(sys.argv[1])
print(json.dumps(["saved", projects.Modified]), flush=True)
"""

# A script that leaves the project it changed unsaved: a project saved as the file given, then
# changed; it reads the project once told to go on, then leaves.
LEAVING_CLIENT = """
import morvane, os, sys
app = morvane.connect(timeout=60)
projects = app.ProjectManager
if not projects.FileName:
    projects.NewProject()
    projects.SaveProjectAs(sys.argv[1])
app.UMLFactory.CreateClass(app.GetProject())
print("ready", flush=True)
sys.stdin.readline()
print(projects.Modified, flush=True)
"""

# A script that finds no program: it starts one, changes the project and leaves without saving.
STARTING_CLIENT = """
import morvane
app = morvane.connect(timeout=60)
print(app._connection.program.pid, flush=True)
app.ProjectManager.NewProject()
app.UMLFactory.CreateClass(app.GetProject())
"""


# A script that shows the window a moment (its first activation loads the add-ins), hides it
# again and leaves.
SHOWING_CLIENT = """
import morvane, time
app = morvane.connect(timeout=60)
app.Visible = True
app.GetProject()
time.sleep(0.3)
app.Visible = False
"""


# A script that shows the window, makes a new project and leaves; with "change" it makes a
# class in it, left unsaved.
SHOWN_AND_LEFT_CLIENT = """
import morvane, sys
app = morvane.connect(timeout=60)
app.Visible = True
app.ProjectManager.NewProject()
if sys.argv[1] == "change":
    app.UMLFactory.CreateClass(app.GetProject()).Name = "Unsaved"
"""

# A later script: prints whether the window is visible, the project modified and the classes
# it holds, then hides the window and leaves.
HIDING_CLIENT = """
import json, morvane
app = morvane.connect(timeout=60)
project = app.GetProject()
names = [project.GetOwnedElementAt(i).Name for i in range(project.GetOwnedElementCount())]
print(json.dumps([app.Visible, app.ProjectManager.Modified, names]), flush=True)
app.Visible = False
"""


def process_ended(pid: int) -> bool:
    try:
        with open(f"/proc/{pid}/stat", encoding="utf-8") as stat:
            return stat.read().rsplit(")", 1)[1].split()[0] in ("Z", "X")
    except FileNotFoundError:
        return True


class ProgramEndTest(unittest.TestCase):
    """How a program started for automation ends, with the real program and real scripts."""

    def test_a_script_that_exits_leaves_no_program_behind(self) -> None:
        """A script changes the project or not, calls Exit and leaves; a script that comes later
        and another beside it have their changes and saves answered, and once they have left the
        program ends. Hidden, an Exit on a changed project is refused as a close is; a change
        made after the Exit meets the close it posted, which nobody is asked about."""
        refused = UNASKED + "변경 사항을 저장하시겠습니까?\r\n먼저 SaveProject"
        rows = [
            ("unchanged", lambda answer: self.assertEqual(answer, ["ok", False, False])),
            ("changed", lambda answer: (self.assertTrue(answer[0].startswith(refused), answer[0]),
                                        self.assertEqual(answer[1:], [True, True]))),
            ("changed after the exit", lambda answer: self.assertEqual(answer, ["ok"] * 7 + [4])),
        ]
        for row, check in rows:
            with self.subTest(row), tempfile.TemporaryDirectory() as folder, contextlib.ExitStack() as stack:
                program, env = start_real_program(self, stack.callback, folder)
                saved = os.path.join(folder, "beside.mvj")
                beside = start_client(stack.callback, env, BESIDE_CLIENT, saved, "Beside")
                self.assertEqual(line_of(beside, 60), "ready")
                exiting = start_client(stack.callback, env, EXITING_CLIENT, row)
                self.assertEqual(line_of(exiting, 60), "ready")
                check(json.loads(finish(self, exiting, "the exiting script")))
                # A script that comes later is served too.
                later = start_client(stack.callback, env, BESIDE_CLIENT, os.path.join(folder, "later.mvj"), "Later")
                self.assertEqual(line_of(later, 60), "ready")
                self.assertEqual(json.loads(finish(self, later, "a later script")), ["saved", False])
                self.assertEqual(json.loads(finish(self, beside, "the script beside it")), ["saved", False])
                self.assertTrue(os.path.isfile(saved))
                self.assertTrue(ended_within(program, 10), "the program went on after its clients had gone")
                self.assertEqual(program.returncode, 0)
                if row == "changed after the exit":
                    # The close met the change: its question went to the log, asked of nobody.
                    with open(os.path.join(folder, "program.log"), encoding="utf-8") as log:
                        self.assertIn("변경 사항을 저장하시겠습니까?", log.read())

    def test_the_program_ends_when_its_last_client_has_gone_without_asking(self) -> None:
        with tempfile.TemporaryDirectory() as folder:
            program, env = start_real_program(self, self.addCleanup, folder)
            shop = os.path.join(folder, "shop.mvj")
            first = start_client(self.addCleanup, env, LEAVING_CLIENT, shop)
            self.assertEqual(line_of(first, 60), "ready")
            saved = Path(shop).read_bytes()
            last = start_client(self.addCleanup, env, LEAVING_CLIENT, shop)
            self.assertEqual(line_of(last, 60), "ready")
            self.assertEqual(finish(self, first, "the first script").strip(), "True")
            # The program still serves the last one, then ends once it has gone, saving nothing.
            self.assertEqual(finish(self, last, "the last script").strip(), "True")
            self.assertTrue(ended_within(program, 10), "the program went on after its last client had gone")
            self.assertEqual(program.returncode, 0)
            self.assertEqual(Path(shop).read_bytes(), saved)

    def test_a_program_a_script_showed_and_hid_again_ends_when_it_has_gone(self) -> None:
        with tempfile.TemporaryDirectory() as folder:
            program, env = start_real_program(self, self.addCleanup, folder)
            finish(self, start_client(self.addCleanup, env, SHOWING_CLIENT), "the showing script")
            self.assertTrue(ended_within(program, 10), "the program went on after its client had gone")
            self.assertEqual(program.returncode, 0)

    def test_a_window_a_script_showed_is_the_users_once_it_has_gone(self) -> None:
        """A script shows the window, changes the project or not, and leaves: the program runs
        on, the window neither closed nor asking, the change unsaved, whether add-ins hold
        application objects or none, until a later script hides the window and leaves."""
        rows = [("no add-ins", False, False), ("no add-ins, changed", False, True), ("add-ins, changed", True, True)]
        for row, add_ins, changed in rows:
            with self.subTest(row), tempfile.TemporaryDirectory() as folder, contextlib.ExitStack() as stack:
                program, env = start_real_program(self, stack.callback, folder, add_ins)
                showing = start_client(stack.callback, env, SHOWN_AND_LEFT_CLIENT, "change" if changed else "new")
                finish(self, showing, "the showing script")
                self.assertFalse(ended_within(program, 1.5), "the program ended under the user's window")
                # A question put to the user meanwhile would hold the hide back.
                later = finish(self, start_client(stack.callback, env, HIDING_CLIENT), "the hiding script", 10)
                self.assertEqual(json.loads(later), [True, changed, ["Unsaved"] if changed else []])
                self.assertTrue(ended_within(program, 10), "the program went on once hidden and left")
                self.assertEqual(program.returncode, 0)

    def test_a_script_that_finds_no_program_starts_one_that_ends_when_it_lets_go(self) -> None:
        with tempfile.TemporaryDirectory() as folder:
            os.makedirs(os.path.join(folder, "run"), mode=0o700)
            registry = os.path.join(folder, "reg")
            shutil.copytree(os.path.join(MODULE_DIR, "registry"), registry)
            env = environment(folder)
            env.update({"MORVANE_REGISTRY_DIR": registry, "MORVANE_PROGRAM": os.path.join(MODULE_DIR, "morvane")})
            env.setdefault("ASAN_OPTIONS", "detect_leaks=0")
            script = start_client(self.addCleanup, env, STARTING_CLIENT)
            started = line_of(script, 60)
            self.assertIsNotNone(started, "the script started no program")
            pid = int(started)
            self.addCleanup(lambda: process_ended(pid) or os.kill(pid, 9))
            finish(self, script, "the starting script")
            deadline = time.monotonic() + 10
            while not process_ended(pid) and time.monotonic() < deadline:
                time.sleep(0.05)
            self.assertTrue(process_ended(pid), "the program the script started went on after it had gone")


if __name__ == "__main__":
    unittest.main()
