// peers.js: the MongoDB-style query matchers mingo and @ucast/mongo2js on the queries that
// match the bench rules R1, R2 and R3. Usage:
//   node peers.js check RECORDS.json   writes varied records and the peers' agreed results
//   node peers.js time                 prints each peer's evaluations per second, as JSON
// Both packages are installed with npm into the build folder; NODE_PATH points there.
'use strict';

const fs = require('fs');
const { Query } = require('mingo');
const { guard } = require('@ucast/mongo2js');

// Our "$not" (none of) is Mongo's $nor, our "$nor" (not all) is $nor over one $and, and our
// "$contains" is a regular expression of the escaped operand.
const has = (field, text) => ({ [field]: { $regex: text.replace(/[.*+?^${}()|[\]\\]/g, '\\$&') } });
const noneOf = (...members) => ({ $nor: members });
const notAll = (...members) => ({ $nor: [{ $and: members }] });

const queries = {
  R1: { $and: [{ level: { $gte: 10 } }, { country: { $eq: 'us' } }, has('app_version', '1.4')] },
  R2: {
    $or: [
      { $and: [{ level: { $gte: 20 } }, { hard_curr: { $gt: 500 } }, { country: { $eq: 'us' } },
               { no_ads: { $eq: 'false' } }] },
      { $and: [{ rv_views: { $gte: 10 } }, { payments_amount: { $lt: 5 } },
               { api_type: { $eq: 'android' } }, has('app_version', '2.')] },
    ],
  },
  R3: {
    $and: [
      { level: { $gte: 5 } }, { country: { $ne: 'zz' } }, has('app_version', '1.'),
      { $or: [
        { hard_curr: { $gt: 1000 } }, { rv_views: { $gte: 20 } },
        { $or: [{ country: { $eq: 'us' } }, { country: { $eq: 'de' } }] },
        { $and: [{ soft_curr: { $lt: 500 } }, { int_views: { $lte: 30 } },
                 { no_ads: { $eq: 'false' } }] },
      ] },
      noneOf(
        { api_type: { $eq: 'ios' } }, { payments_amount: { $gt: 100 } },
        notAll({ total_gross: { $gte: 50 } }, has('last_product_bought', 'bundle'),
               noneOf({ offline_time: { $lt: 3600 } }))),
      notAll(
        { online_time: { $gt: 7200 } }, { install_version: { $eq: '0.9.0' } },
        { $or: [
          { time_from_install: { $lte: 86400 } }, has('active_offers', 'starter'),
          { current_time: { $gte: 43200 } }, noneOf({ refferer: { $ne: 'organic' } }),
        ] }),
    ],
  },
};

// The record the figures are taken on: 25 attributes, numbers typed.
const benchRecord = {
  hard_curr: 1500, soft_curr: 200, level: 25, rv_views: 12, int_views: 10, no_ads: 'true',
  time_from_install: 90000, offline_time: 4000, online_time: 100, total_online_time: 5000,
  refferer: 'organic', total_gross: 60.5, last_product_bought: 'gem_bundle_1',
  install_version: '1.2.0', app_version: '2.1.4', country: 'us', current_time: 50000.25,
  api_type: 'android', payments_amount: 3, active_offers: 'starter_pack',
  first_payment_time: 3600, last_payment_time: 120, iap_popup_placement: 'shop',
  last_iap_popUp_show: 86400, no_ads_popup_show_count: 2,
};

// Deterministic variations around the thresholds of the three rules; halves keep every number
// exact in a 32-bit float as in a double.
function records(count) {
  let seed = 20261223;
  const next = (n) => {
    seed ^= seed << 13;
    seed ^= seed >>> 17;
    seed ^= seed << 5;
    return (seed >>> 0) % n;
  };
  const pick = (list) => list[next(list.length)];
  const out = [];
  for (let i = 0; i < count; ++i) {
    out.push({
      ...benchRecord,
      hard_curr: pick([0, 500, 501, 1000, 1001, 5000]), soft_curr: pick([0, 499, 500, 900]),
      level: next(41), rv_views: pick([0, 9, 10, 19, 20, 40]), int_views: pick([0, 30, 31]),
      no_ads: pick(['true', 'false']), time_from_install: pick([0, 86400, 86401, 500000]),
      offline_time: pick([0, 3599, 3600, 10000]), online_time: pick([0, 7200, 7201]),
      refferer: pick(['', 'organic', 'ads']), total_gross: pick([0, 49.5, 50, 120.5]),
      last_product_bought: pick(['', 'gem_bundle_1', 'no_ads', 'bundle']),
      install_version: pick(['0.9.0', '1.2.0']), app_version: pick(['1.4.2', '2.0.1', '1.3.9', '2.1.0', '3.0']),
      country: pick(['us', 'de', 'fr', 'zz', 'br']), current_time: pick([0, 43199.5, 43200, 80000]),
      api_type: pick(['android', 'ios', 'editor']), payments_amount: pick([0, 4, 5, 100, 101]),
      active_offers: pick(['', 'starter_pack', 'vip']),
    });
  }
  return out;
}

function check(path) {
  const list = records(4000);
  const expected = {};
  for (const [name, query] of Object.entries(queries)) {
    const mingo = new Query(query);
    const ucast = guard(query);
    expected[name] = list.map((record, index) => {
      const a = mingo.test(record);
      const b = ucast(record);
      if (a !== b) {
        throw new Error(`${name}: mingo and @ucast/mongo2js disagree on record ${index}`);
      }
      return a;
    });
    const trues = expected[name].filter(Boolean).length;
    if (trues === 0 || trues === list.length) {
      throw new Error(`${name}: the records do not vary its result (${trues} true)`);
    }
  }
  fs.writeFileSync(path, JSON.stringify({ records: list, expected }));
}

function rate(test) {
  let matched = 0;
  const run = (n) => {
    for (let i = 0; i < n; ++i) {
      matched += test(benchRecord) ? 1 : 0;
    }
  };
  run(200000);
  let n = 100000;
  for (;;) {
    const start = process.hrtime.bigint();
    run(n);
    const seconds = Number(process.hrtime.bigint() - start) / 1e9;
    if (seconds > 0.5 || matched < 0) {
      return n / seconds;
    }
    n *= 2;
  }
}

function time() {
  const figures = {};
  for (const [name, query] of Object.entries(queries)) {
    const mingo = new Query(query);
    const ucast = guard(query);
    figures[name] = { mingo: rate((r) => mingo.test(r)), ucast: rate((r) => ucast(r)) };
  }
  process.stdout.write(JSON.stringify(figures) + '\n');
}

const [mode, path] = process.argv.slice(2);
if (mode === 'check') {
  check(path);
} else if (mode === 'time') {
  time();
} else {
  process.stderr.write('usage: node peers.js check RECORDS.json | time\n');
  process.exit(2);
}
