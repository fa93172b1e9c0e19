#!/usr/bin/env python3
"""The bridge end to end: the Python client starts the program (-Automation), reads and writes
through it, hears events, and a client killed in the middle of a batch leaves the program
refreshing and undo working; a script builds a small model of many kinds with a diagram and reads
it back.

    bridge_client_test.py PROGRAM TYPE_LIBRARY_JSON CLIENT_MODULE_DIR
"""

import os
import subprocess
import sys
import tempfile
import time
import unittest

PROGRAM, LIBRARY, MODULE_DIR = sys.argv[1:4]
del sys.argv[1:4]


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

if __name__ == "__main__":
    unittest.main()
