// The page's Content-Security-Policy names each of its inline scripts and
// styles by its digest: the build adds a 'sha256-...' source for each to
// the policy's script-src and style-src, and nothing else inline runs.
import { createHash } from 'node:crypto';

function digestSource(text) {
  return `'sha256-${createHash('sha256').update(text, 'utf8').digest('base64')}'`;
}

// The texts of the inline elements that run: scripts without a src (classic
// or modules; data blocks of other types run nothing) and styles.
function inlineTexts(html) {
  const scripts = [];
  for (const [, attributes = '', text] of html.matchAll(/<script(\s[^>]*)?>([\s\S]*?)<\/script>/g)) {
    if (/\ssrc=/.test(attributes)) continue;
    const type = /\stype="([^"]*)"/.exec(attributes);
    if (type && type[1] !== 'module') continue;
    scripts.push(text);
  }
  const styles = [...html.matchAll(/<style>([\s\S]*?)<\/style>/g)].map((match) => match[1]);
  return { scripts, styles };
}

function withSources(policy, directive, sources) {
  if (sources.length === 0) return policy;
  const pattern = new RegExp(`(^|;\\s*)${directive}(?=[\\s;]|$)`);
  if (!pattern.test(policy)) throw new Error(`the policy has no ${directive}`);
  return policy.replace(pattern, (found) => `${found} ${sources.join(' ')}`);
}

export function withInlineHashes(html) {
  const { scripts, styles } = inlineTexts(html);
  const meta = /(<meta http-equiv="Content-Security-Policy" content=")([^"]*)(">)/;
  const found = meta.exec(html);
  if (!found) throw new Error('the page has no Content-Security-Policy');
  let policy = withSources(found[2], 'script-src', scripts.map(digestSource));
  policy = withSources(policy, 'style-src', styles.map(digestSource));
  return html.replace(meta, (_, start, __, end) => `${start}${policy}${end}`);
}
