#!/usr/bin/env python3
"""The layer check on small trees: what it must refuse and what it must let pass."""

import os
import shutil
import subprocess
import sys
import tempfile
import unittest

SCRIPT = os.path.join(os.path.dirname(os.path.abspath(__file__)), 'includegraph')


class LayerCheck(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.TemporaryDirectory()
        root = self.dir.name
        self.src = os.path.join(root, 'src')
        self.qt = os.path.join(root, 'qt')
        for module, header in (('QtCore', 'QString'), ('QtWidgets', 'QWidget')):
            os.makedirs(os.path.join(self.qt, module))
            open(os.path.join(self.qt, module, header), 'w').close()
        self.layers = os.path.join(root, 'layers.txt')
        with open(self.layers, 'w') as f:
            f.write('# lowest first\nbase: QtCore\nengine: platform/db\n'
                    'models: model mixed/model\nwindows: QtWidgets\nui: mixed ui\n')

    def tearDown(self):
        self.dir.cleanup()

    def write(self, rel, *includes):
        path = os.path.join(self.src, rel)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, 'w') as f:
            f.write(''.join('#include %s\n' % i for i in includes))

    def check(self):
        r = subprocess.run([sys.executable, SCRIPT, '--check', '--src', self.src, '--layers', self.layers,
                            '--qt', self.qt], capture_output=True, text=True)
        return r.returncode, r.stdout

    def test_includes_that_point_down_pass(self):
        self.write('platform/db/table.h', '<QString>', '<vector>')
        self.write('model/doc.h', '"db/table.h"')  # found through src/platform, as the build finds it
        self.write('mixed/model.cpp', '"mixed/model.h"', '"model/doc.h"')
        self.write('mixed/model.h')
        self.write('ui/window.cpp', '<QWidget>', '"mixed/model.h"', '"model/doc.h"')
        self.assertEqual(self.check(), (0, ''))

    def test_each_upward_include_is_named(self):
        cases = [
            ('model/doc.cpp', '"ui/window.h"', 'ui'),          # a folder above
            ('model/doc.cpp', '<QWidget>', 'QtWidgets'),        # a widget header
            ('platform/db/table.cpp', '"model/doc.h"', 'model'),
            ('mixed/model.cpp', '"mixed/dialog.h"', 'mixed'),  # a model beside its windows
        ]
        for source, include, target in cases:
            with self.subTest(source=source, include=include):
                shutil.rmtree(self.src, ignore_errors=True)
                self.write('ui/window.h')
                self.write('model/doc.h')
                self.write('mixed/dialog.h')
                self.write(source, include)
                code, out = self.check()
                self.assertEqual(code, 1)
                self.assertIn('%s:1: #include %s' % (source, include), out)
                self.assertIn('includes %s' % target, out)

    def test_a_folder_missing_from_the_layers_fails(self):
        self.write('newfolder/x.cpp', '"model/doc.h"')
        self.write('model/doc.h')
        code, out = self.check()
        self.assertEqual(code, 1)
        self.assertIn('newfolder: not placed in any layer', out)

    def test_a_pattern_places_each_folder_it_matches_and_a_named_folder_keeps_its_line(self):
        with open(self.layers, 'w') as f:
            f.write('base: QtCore\nprint: kinds/*/print\nwindows: QtWidgets\ncommon: kinds/common\nkinds: kinds/*\n')
        self.write('kinds/common/c.h', '<QWidget>')
        self.write('kinds/a/print/p.cpp', '<QString>')
        self.write('kinds/a/a.cpp', '"kinds/common/c.h"', '"kinds/a/print/p.h"', '"kinds/b/b.h"')
        self.write('kinds/a/print/p.h')
        self.write('kinds/b/b.h')
        self.assertEqual(self.check(), (0, ''))
        cases = [
            ('kinds/b/print/q.cpp', '<QWidget>', 'kinds/b/print', 'QtWidgets'),  # a new print folder
            ('kinds/common/d.cpp', '"kinds/a/a.h"', 'kinds/common', 'kinds/a'),  # not taken by kinds/*
        ]
        for source, include, unit, target in cases:
            with self.subTest(source=source):
                self.write('kinds/a/a.h')
                self.write(source, include)
                code, out = self.check()
                self.assertEqual(code, 1)
                self.assertIn('(%s, layer' % unit, out)
                self.assertIn('includes %s' % target, out)
                os.remove(os.path.join(self.src, source))


if __name__ == '__main__':
    unittest.main()
