// SPDX-License-Identifier: GPL-3.0-or-later
// The SCORM 1.2 package a teacher puts on the school's platform: its
// manifest holds to the SCORM 1.2 schemas (ADL's and IMS's, as the platform
// reads them), describes one organization, one item and one SCO, lists
// every file of the zip, and launches the very same one-file page.
import {test} from 'node:test';
import assert from 'node:assert/strict';
import {execFileSync, spawnSync} from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import {root} from './harness.mjs';
import {packagePath, unzip} from './scormhost.mjs';

const schemas = path.join(root, 'build-web', 'scorm-tools', 'schemas');
const standalone = path.join(root, 'build-web', 'bavelorin.html');

// One schema that takes in the three SCORM 1.2 namespaces, so that xmllint
// checks the manifest against all of them at once (ims_xml.xsd comes in
// through the content packaging and metadata schemas).
function validate(manifestPath) {
    const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'bavelorin-xsd-'));
    try {
        const all = path.join(dir, 'scorm12.xsd');
        const imports = [
            ['http://www.imsproject.org/xsd/imscp_rootv1p1p2', 'imscp_rootv1p1p2.xsd'],
            ['http://www.adlnet.org/xsd/adlcp_rootv1p2', 'adlcp_rootv1p2.xsd'],
            ['http://www.imsglobal.org/xsd/imsmd_rootv1p2p1', 'imsmd_rootv1p2p1.xsd'],
        ].map(([ns, file]) => `  <xsd:import namespace="${ns}" schemaLocation="${path.join(schemas, file)}"/>`);
        fs.writeFileSync(all, '<xsd:schema xmlns:xsd="http://www.w3.org/2001/XMLSchema" targetNamespace="urn:bavelorin:scorm12">\n' +
                         imports.join('\n') + '\n</xsd:schema>\n');
        const run = spawnSync('xmllint', ['--noout', '--schema', all, manifestPath], {encoding: 'utf8'});
        return {ok: run.status === 0, output: run.stderr};
    } finally {
        fs.rmSync(dir, {recursive: true, force: true});
    }
}

// The manifest's parts, read with xmllint's XPath (no namespace prefixes needed).
function xpath(manifestPath, expression) {
    return execFileSync('xmllint', ['--xpath', expression, manifestPath], {encoding: 'utf8'}).trim();
}

test('the SCORM 1.2 package', async (t) => {
    const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'bavelorin-package-'));
    try {
        const names = unzip(packagePath, dir);
        const manifest = path.join(dir, 'imsmanifest.xml');
        const count = (what) => Number(xpath(manifest, `count(${what})`));
        const el = (name) => `*[local-name()="${name}"]`;

        await t.test('its manifest validates against the SCORM 1.2 schemas', () => {
            for (const file of ['adlcp_rootv1p2.xsd', 'imscp_rootv1p1p2.xsd', 'imsmd_rootv1p2p1.xsd', 'ims_xml.xsd'])
                assert.ok(fs.existsSync(path.join(schemas, file)), `${file} fetched`);
            const result = validate(manifest);
            assert.ok(result.ok, result.output);
            assert.match(result.output, /imsmanifest\.xml validates/);
        });

        await t.test('the schemas refuse a manifest that breaks them', () => {
            // A check that passes everything checks nothing.
            const text = fs.readFileSync(manifest, 'utf8');
            const broken = [
                ['a SCO spelt in capitals', text.replace('adlcp:scormtype="sco"', 'adlcp:scormtype="SCO"')],
                ['a resource with no type', text.replace(' type="webcontent"', '')],
                ['an item outside an organization', text.replace(/<organization [^>]*>/, '').replace('</organization>', '')],
            ];
            for (const [name, xml] of broken) {
                assert.notEqual(xml, text, `${name}: the manifest changed`);
                const file = path.join(dir, 'broken.xml');
                fs.writeFileSync(file, xml);
                assert.equal(validate(file).ok, false, `${name} passes the schemas`);
            }
        });

        await t.test('one organization, one item, one SCO launched by the page, a French title', () => {
            assert.equal(xpath(manifest, `string(/${el('manifest')}/${el('metadata')}/${el('schema')})`), 'ADL SCORM');
            assert.equal(xpath(manifest, `string(/${el('manifest')}/${el('metadata')}/${el('schemaversion')})`), '1.2');
            assert.equal(count(`//${el('organization')}`), 1);
            assert.equal(count(`//${el('item')}`), 1);
            assert.equal(count(`//${el('resource')}`), 1);
            const organization = xpath(manifest, `string(//${el('organization')}/@identifier)`);
            assert.equal(xpath(manifest, `string(//${el('organizations')}/@default)`), organization);
            const resource = xpath(manifest, `string(//${el('resource')}/@identifier)`);
            assert.equal(xpath(manifest, `string(//${el('item')}/@identifierref)`), resource);
            assert.equal(xpath(manifest, `string(//${el('resource')}/@type)`), 'webcontent');
            assert.equal(xpath(manifest, `string(//${el('resource')}/@*[local-name()="scormtype"])`), 'sco');
            assert.equal(xpath(manifest, `string(//${el('resource')}/@href)`), 'bavelorin.html');
            const title = xpath(manifest, `string(//${el('organization')}/${el('title')})`);
            assert.match(title, /^Bavelorin : .*inéquation/);
            assert.match(xpath(manifest, `string(//${el('item')}/${el('title')})`), /\S/);
        });

        await t.test('the manifest lists every file of the zip, and the page is the one-file page itself', () => {
            const listed = xpath(manifest, `//${el('file')}/@href`).split('\n')
                .map((line) => line.trim().replace(/^href="(.*)"$/, '$1'));
            assert.deepEqual([...names].sort(), ['imsmanifest.xml', ...listed].sort());
            assert.ok(listed.includes(xpath(manifest, `string(//${el('resource')}/@href)`)), 'the launch page is listed');
            assert.ok(fs.readFileSync(path.join(dir, 'bavelorin.html')).equals(fs.readFileSync(standalone)),
                      'the package\'s page differs from build-web/bavelorin.html');
        });
    } finally {
        fs.rmSync(dir, {recursive: true, force: true});
    }
});
