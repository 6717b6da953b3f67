"""Writes binary glTF files for the sample models: one buffer of accessors, then the document."""
import json
import struct


class Glb:
    def __init__(self):
        self.binary = b''
        self.views, self.accessors = [], []

    def add(self, data, target, component, count, kind, bounds=None):
        """Appends `data` as a buffer view with one accessor; the accessor's index."""
        while len(self.binary) % 4:
            self.binary += b'\0'
        self.views.append({"buffer": 0, "byteOffset": len(self.binary), "byteLength": len(data), "target": target})
        self.binary += data
        accessor = {"bufferView": len(self.views) - 1, "componentType": component, "count": count, "type": kind}
        if bounds:
            accessor["min"], accessor["max"] = bounds
        self.accessors.append(accessor)
        return len(self.accessors) - 1

    def write(self, out, document):
        """Writes `document` (without buffers, views and accessors) with the buffer to `out`."""
        while len(self.binary) % 4:
            self.binary += b'\0'
        document = dict(document, buffers=[{"byteLength": len(self.binary)}], bufferViews=self.views,
                        accessors=self.accessors)
        text = json.dumps(document, separators=(',', ':')).encode()
        text += b' ' * (-len(text) % 4)
        glb = (struct.pack('<4sII', b'glTF', 2, 12 + 8 + len(text) + 8 + len(self.binary)) +
               struct.pack('<I4s', len(text), b'JSON') + text +
               struct.pack('<I4s', len(self.binary), b'BIN\0') + self.binary)
        with open(out, 'wb') as f:
            f.write(glb)
