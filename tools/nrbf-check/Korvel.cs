// A one-time cross-check of the object-graph codec against Mono's BinaryFormatter: it
// writes the sample graphs that tests/platform/NrbfTest.cpp expects, and reads and prints any
// stream given to it. See README.md.
using System;
using System.Collections.Generic;
using System.IO;
using System.Runtime.Serialization;
using System.Runtime.Serialization.Formatters.Binary;
using System.Text;

namespace Korvel {

[Serializable]
public class SerializableVec3 {
    public float x, y, z;
    public SerializableVec3(float x, float y, float z) { this.x = x; this.y = y; this.z = z; }
}

[Serializable]
public class SerializableMatrix {
    public float[][] Matrix;
}

[Serializable]
public class FloatBrushSection {
    public SerializableVec3 Point;
    public SerializableMatrix Matrix;
}

[Serializable]
public class FloatBrushStroke {
    public float Red, Green, Blue, BrushSize;
    public int BrushType;
    public float BrushMetallic, BrushSmoothness;
    public List<FloatBrushSection> Sections;
    public SerializableVec3 LocalPosition, LocalEulers;
}

[Serializable]
public class FloatBrushDrawing {
    public string Name;
    public List<FloatBrushStroke> Strokes;
}

// The kinds of value the two stores do not use, for the codec's sake.
[Serializable]
public class Mixed {
    public SerializableVec3 A, B;
    public string S, T;
    public string[] Names;
    public object[] Any;
    public SerializableVec3 C;
    public double[] Doubles;
    public bool[] Flags;
    public long Long;
    public float[][] Grid;
    public List<string> Words;
    public DateTime When;
    public object Boxed;
}

} // namespace Korvel

[Serializable]
public class SerialVector3 {
    public float x, y, z;
    public SerialVector3(float x, float y, float z) { this.x = x; this.y = y; this.z = z; }
}

[Serializable]
public class PlunLandTask {
    public int Index;
    public string Title, Text, EndingText;
    public float PopupTime;
    public string PredefinedItemID;
}

[Serializable]
public class PlunLandItem {
    public string ID, InstanceID;
    public SerialVector3 Position, Rotation;
    public bool Claimed, Unique;
    public DateTime CreatedTime;
}

[Serializable]
public class PlunLandInventory {
    public PlunLandTask OnGoingTask;
    public List<PlunLandTask> CompletedTasks;
    public List<PlunLandItem> Items, OwnedItems, PlacedItems, RecycledItems;
    public bool FirstTimeScanning, FirstTimePlacing;
    public DateTime LastCompletedTime;
    public bool DoubleNextChest;
}

public static class Samples {
    static Korvel.FloatBrushSection Section(float x, float y, float z, float offset) {
        var matrix = new Korvel.SerializableMatrix { Matrix = new float[4][] };
        for (int row = 0; row < 4; ++row) {
            matrix.Matrix[row] = new float[4];
            for (int column = 0; column < 4; ++column) {
                matrix.Matrix[row][column] = row * 4 + column + offset;
            }
        }
        return new Korvel.FloatBrushSection { Point = new Korvel.SerializableVec3(x, y, z), Matrix = matrix };
    }

    // Two strokes that share a section; the first stroke's list has room for one more section.
    public static Korvel.FloatBrushDrawing Drawing() {
        var shared = Section(0.25f, -1.5f, 2f, 0.5f);
        var first = new Korvel.FloatBrushStroke {
            Red = 1f, Green = 0.5f, Blue = 0.25f, BrushSize = 0.75f, BrushType = 3, BrushMetallic = 0.1f,
            BrushSmoothness = 0.9f, Sections = new List<Korvel.FloatBrushSection>(),
            LocalPosition = new Korvel.SerializableVec3(1f, 2f, 3f), LocalEulers = new Korvel.SerializableVec3(0f, 90f, 359.5f)
        };
        first.Sections.Add(shared);
        first.Sections.Add(Section(-0.125f, 3e-8f, 1e10f, 100f));
        first.Sections.Add(Section(7f, 8f, 9f, -16f));
        var second = new Korvel.FloatBrushStroke {
            Red = 0f, Green = 1f, Blue = 1f, BrushSize = 2f, BrushType = 0, BrushMetallic = 0f,
            BrushSmoothness = 0f, Sections = new List<Korvel.FloatBrushSection>(1),
            LocalPosition = new Korvel.SerializableVec3(-1f, 0f, 0f), LocalEulers = new Korvel.SerializableVec3(0f, 0f, 0f)
        };
        second.Sections.Add(shared);
        var drawing = new Korvel.FloatBrushDrawing { Name = "Ääni ✓ sketch", Strokes = new List<Korvel.FloatBrushStroke>(2) };
        drawing.Strokes.Add(first);
        drawing.Strokes.Add(second);
        return drawing;
    }

    static PlunLandItem Item(string id, string instance, SerialVector3 position, SerialVector3 rotation, bool claimed,
                             bool unique, DateTime created) {
        return new PlunLandItem { ID = id, InstanceID = instance, Position = position, Rotation = rotation, Claimed = claimed,
                                  Unique = unique, CreatedTime = created };
    }

    // A task that is both ongoing and completed, a catalogue with room for 300 items (a long run of
    // nulls), a null entry, an item without position, and times of every kind.
    public static PlunLandInventory Farm() {
        var task = new PlunLandTask { Index = 7, Title = "Water", Text = "Water the plants", EndingText = null, PopupTime = 2.5f,
                                      PredefinedItemID = "mango" };
        var other = new PlunLandTask { Index = -1, Title = "", Text = "Line one\nline two", EndingText = "Well done!",
                                       PopupTime = 0f, PredefinedItemID = null };
        var utc = new DateTime(2026, 3, 14, 15, 9, 26, 535, DateTimeKind.Utc);
        var barn = Item("barn", "0f8fad5b-d9cb-469f-a165-70867728950e", new SerialVector3(0f, 0f, 1.34f),
                        new SerialVector3(0f, 180f, 0f), true, false, utc);
        var yuvo = Item("yuvo", "7c9e6679-7425-40de-944b-e07fc1f90ae7", null, new SerialVector3(0f, 140f, 0f), true, true,
                        DateTime.MinValue);
        var pine = Item("pine", "", new SerialVector3(-1.25f, 0f, 0.2f), null, false, false,
                        new DateTime(2025, 12, 24, 18, 0, 0, DateTimeKind.Local));
        var inventory = new PlunLandInventory {
            OnGoingTask = task, CompletedTasks = new List<PlunLandTask> { other, task },
            Items = new List<PlunLandItem>(300) { barn, yuvo },
            OwnedItems = new List<PlunLandItem> { pine, null, yuvo },
            PlacedItems = new List<PlunLandItem> { barn },
            RecycledItems = new List<PlunLandItem>(),
            FirstTimeScanning = true, FirstTimePlacing = false, LastCompletedTime = utc, DoubleNextChest = true
        };
        return inventory;
    }
}

public static class MixedSample {
    // Shared objects and strings in members and arrays, boxed primitives, and arrays of each kind.
    public static Korvel.Mixed Build() {
        var v = new Korvel.SerializableVec3(1f, 2f, 3f);
        var w = new Korvel.SerializableVec3(4f, 5f, 6f);
        return new Korvel.Mixed {
            A = v, B = v, S = "q", T = "q", Names = new[] { "q", "r", "q", null, null },
            Any = new object[] { 1, "q", v, 2.5, null, w, true, new DateTime(1, DateTimeKind.Utc) }, C = w,
            Doubles = new[] { 0.5, -0.0, 1e300 }, Flags = new[] { true, false }, Long = long.MinValue,
            Grid = new[] { new[] { 1f, 2f }, null, new float[0] }, Words = new List<string> { "x", null, "q" },
            When = new DateTime(2000, 2, 29, 23, 59, 59), Boxed = 42
        };
    }
}

// Prints a graph one value a line; an object seen before prints as "same as #N".
public class Printer {
    readonly StringBuilder text = new StringBuilder();
    readonly ObjectIDGenerator ids = new ObjectIDGenerator();

    public override string ToString() { return text.ToString(); }

    void Line(int depth, string line) { text.Append(' ', depth * 2).Append(line).Append('\n'); }

    bool Seen(object value, int depth, string label) {
        bool first;
        long id = ids.GetId(value, out first);
        Line(depth, label + (first ? " #" + id : " same as #" + id));
        return !first;
    }

    static string F(float value) { return BitConverter.ToInt32(BitConverter.GetBytes(value), 0).ToString("x8") + "=" + value.ToString("R"); }
    static string T(DateTime value) { return value.Ticks + " " + value.Kind; }
    static string S(string value) { return value == null ? "null" : "\"" + value + "\""; }

    void Vec(int depth, string label, float x, float y, float z, object self) {
        if (self == null) { Line(depth, label + " null"); return; }
        if (Seen(self, depth, label)) return;
        Line(depth + 1, F(x) + " " + F(y) + " " + F(z));
    }

    void List<T>(int depth, string label, List<T> list, Action<int, T> item) where T : class {
        if (list == null) { Line(depth, label + " null"); return; }
        if (Seen(list, depth, label + " count " + list.Count + " capacity " + list.Capacity)) return;
        foreach (var element in list) {
            if (element == null) Line(depth + 1, "null"); else item(depth + 1, element);
        }
    }

    public void Drawing(Korvel.FloatBrushDrawing drawing) {
        Line(0, "drawing " + S(drawing.Name));
        List(1, "strokes", drawing.Strokes, (depth, stroke) => {
            if (Seen(stroke, depth, "stroke")) return;
            Line(depth + 1, F(stroke.Red) + " " + F(stroke.Green) + " " + F(stroke.Blue) + " size " + F(stroke.BrushSize) +
                 " type " + stroke.BrushType + " " + F(stroke.BrushMetallic) + " " + F(stroke.BrushSmoothness));
            var p = stroke.LocalPosition; var e = stroke.LocalEulers;
            Vec(depth + 1, "position", p == null ? 0 : p.x, p == null ? 0 : p.y, p == null ? 0 : p.z, p);
            Vec(depth + 1, "eulers", e == null ? 0 : e.x, e == null ? 0 : e.y, e == null ? 0 : e.z, e);
            List(depth + 1, "sections", stroke.Sections, (d, section) => {
                if (Seen(section, d, "section")) return;
                var q = section.Point;
                Vec(d + 1, "point", q.x, q.y, q.z, q);
                if (Seen(section.Matrix, d + 1, "matrix")) return;
                foreach (var row in section.Matrix.Matrix) {
                    var cells = new List<string>();
                    foreach (var cell in row) cells.Add(F(cell));
                    Line(d + 2, string.Join(" ", cells.ToArray()));
                }
            });
        });
    }

    void Task(int depth, string label, PlunLandTask task) {
        if (task == null) { Line(depth, label + " null"); return; }
        if (Seen(task, depth, label)) return;
        Line(depth + 1, task.Index + " " + S(task.Title) + " " + S(task.Text) + " " + S(task.EndingText) + " " + F(task.PopupTime) +
             " " + S(task.PredefinedItemID));
    }

    void Item(int depth, PlunLandItem item) {
        if (Seen(item, depth, "item")) return;
        Line(depth + 1, S(item.ID) + " " + S(item.InstanceID) + " " + item.Claimed + " " + item.Unique + " " + T(item.CreatedTime));
        var p = item.Position; var r = item.Rotation;
        Vec(depth + 1, "position", p == null ? 0 : p.x, p == null ? 0 : p.y, p == null ? 0 : p.z, p);
        Vec(depth + 1, "rotation", r == null ? 0 : r.x, r == null ? 0 : r.y, r == null ? 0 : r.z, r);
    }

    void Any(int depth, object value) {
        if (value == null) { Line(depth, "null"); return; }
        var vec = value as Korvel.SerializableVec3;
        if (vec != null) { Vec(depth, "vec", vec.x, vec.y, vec.z, vec); return; }
        if (value is string) { Line(depth, S((string)value)); return; }
        if (value is DateTime) { Line(depth, "DateTime " + T((DateTime)value)); return; }
        if (value is float) { Line(depth, "Single " + F((float)value)); return; }
        if (value is double) { Line(depth, "Double " + BitConverter.DoubleToInt64Bits((double)value).ToString("x16")); return; }
        Line(depth, value.GetType().Name + " " + value);
    }

    void Array(int depth, string label, System.Collections.IList array) {
        if (array == null) { Line(depth, label + " null"); return; }
        if (Seen(array, depth, label + " " + array.GetType().Name + " length " + array.Count)) return;
        foreach (var element in array) {
            var inner = element as float[];
            if (inner != null) Array(depth + 1, "row", inner); else Any(depth + 1, element);
        }
    }

    public void Mixed(Korvel.Mixed mixed) {
        Line(0, "mixed " + S(mixed.S) + " " + S(mixed.T) + " " + mixed.Long + " " + T(mixed.When));
        Any(1, mixed.A);
        Any(1, mixed.B);
        Any(1, mixed.C);
        Array(1, "names", mixed.Names);
        Array(1, "any", mixed.Any);
        Array(1, "doubles", mixed.Doubles);
        Array(1, "flags", mixed.Flags);
        Array(1, "grid", mixed.Grid);
        List(1, "words", mixed.Words, (depth, word) => Line(depth, S(word)));
        Any(1, mixed.Boxed);
    }

    public void Farm(PlunLandInventory farm) {
        Line(0, "farm " + farm.FirstTimeScanning + " " + farm.FirstTimePlacing + " " + T(farm.LastCompletedTime) + " " + farm.DoubleNextChest);
        Task(1, "ongoing", farm.OnGoingTask);
        List(1, "completed", farm.CompletedTasks, (depth, task) => Task(depth, "task", task));
        List(1, "items", farm.Items, Item);
        List(1, "owned", farm.OwnedItems, Item);
        List(1, "placed", farm.PlacedItems, Item);
        List(1, "recycled", farm.RecycledItems, Item);
    }
}

public static class Program {
    static int Main(string[] args) {
        var formatter = new BinaryFormatter();
        if (args.Length == 2 && args[0] == "write") {
            Directory.CreateDirectory(args[1]);
            using (var file = File.Create(Path.Combine(args[1], "drawing.nrbf"))) formatter.Serialize(file, Samples.Drawing());
            using (var file = File.Create(Path.Combine(args[1], "farm.nrbf"))) formatter.Serialize(file, Samples.Farm());
            using (var file = File.Create(Path.Combine(args[1], "mixed.nrbf"))) formatter.Serialize(file, MixedSample.Build());
            return 0;
        }
        if (args.Length >= 2 && args[0] == "read") {
            for (int i = 1; i < args.Length; ++i) {
                object root;
                using (var file = File.OpenRead(args[i])) root = formatter.Deserialize(file);
                var printer = new Printer();
                if (root is Korvel.FloatBrushDrawing) printer.Drawing((Korvel.FloatBrushDrawing)root);
                else if (root is PlunLandInventory) printer.Farm((PlunLandInventory)root);
                else if (root is Korvel.Mixed) printer.Mixed((Korvel.Mixed)root);
                else { Console.Error.WriteLine(args[i] + ": unexpected root " + root.GetType()); return 1; }
                Console.Write(printer.ToString());
            }
            return 0;
        }
        if (args.Length == 1 && args[0] == "print") {
            var drawing = new Printer();
            drawing.Drawing(Samples.Drawing());
            var farm = new Printer();
            farm.Farm(Samples.Farm());
            var mixed = new Printer();
            mixed.Mixed(MixedSample.Build());
            Console.Write(drawing.ToString() + farm.ToString() + mixed.ToString());
            return 0;
        }
        Console.Error.WriteLine("usage: mono Korvel.exe write DIR | read FILE... | print");
        return 2;
    }
}
