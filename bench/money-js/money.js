// The two money texts written the usual JavaScript way, on break_infinity.js amounts (a float mantissa
// and an exponent), timed on the decade set of bench_MoneyFormatBench. Each text is first checked
// against the same rules worked out exactly on BigInt, so both sides make the same texts.
//   node money.js DEPS_DIR CALLS
"use strict";
const path = require("path");
const Decimal = require(path.join(process.argv[2], "node_modules", "break_infinity.js"));
const calls = Number(process.argv[3] || 2000000);

const units = ["K", "M", "B", "T"];
for (let c = 97; units.length < 30; ++c) units.push("a" + String.fromCharCode(c));

// The decade set: for each digit count 1 to 61, a one and zeros, 1234567890..., a five and zeros, 2718...
const counting = "1234567890";
const e = "27182818284590452353602874713526624977572470936999595749669676277";
const texts = [];
for (let digits = 1; digits <= 61; ++digits) {
    let count = "";
    for (let i = 0; i < digits; ++i) count += counting[i % 10];
    texts.push("1" + "0".repeat(digits - 1), count, "5" + "0".repeat(digits - 1), e.slice(0, digits));
}
const amounts = texts.map((t) => new Decimal(t));

const POW10 = [];
for (let i = 0; i < 20; ++i) POW10.push(Math.pow(10, i));
// The first k digits of d, from its mantissa; the small nudge undoes the float's last-place error.
function lead(d, k) {
    return Math.floor(d.mantissa * POW10[k - 1] * (1 + 1e-15));
}

function onePoint(d) {
    if (d.mantissa === 0) return "0";
    const length = d.exponent + 1;
    const rest = length % 3;
    const groups = (length - rest) / 3;
    const unit = Math.max(length > 6 && rest !== 0 ? groups - 1 : groups - 2, 0);
    if (length < 4) return "0" + units[0];
    const k = length > 6 ? (rest !== 0 ? rest + 3 : 6) : length;
    const head = lead(d, k);
    const whole = Math.floor(head / 1000);
    if (unit === 0) return whole + units[0];
    let fraction = head % 1000;
    if (fraction === 0) return whole + units[unit];
    let f = fraction < 10 ? "00" + fraction : fraction < 100 ? "0" + fraction : "" + fraction;
    while (f.endsWith("0")) f = f.slice(0, -1);
    return whole + "." + f + units[unit];
}

function grouped(n) {
    let s = "" + n;
    let out = "";
    const first = s.length % 3 || 3;
    out = s.slice(0, first);
    for (let i = first; i < s.length; i += 3) out += "," + s.slice(i, i + 3);
    return out;
}

function space(d, keep) {
    if (d.exponent < 3) return "0";
    const length = d.exponent + 1 - 3;
    const drop = Math.floor((length + 2) / 3) - keep;
    const suffixed = drop > 0 && drop < units.length;
    const shown = lead(d, length - (suffixed ? 3 * drop : 0));
    return grouped(shown) + (suffixed ? units[drop] : "");
}

// The same rules on the exact digits.
function exactOnePoint(t) {
    const length = t.length;
    if (length < 4) return "0" + units[0];
    const rest = length % 3, groups = (length - rest) / 3;
    const unit = Math.max(length > 6 && rest !== 0 ? groups - 1 : groups - 2, 0);
    const body = length > 6 ? t.slice(0, rest !== 0 ? rest + 3 : 6) : t;
    const whole = body.slice(0, -3);
    const fraction = unit === 0 ? "" : body.slice(-3).replace(/0+$/, "");
    return whole + (fraction ? "." + fraction : "") + units[unit];
}
function exactSpace(t, keep) {
    if (t.length < 4) return "0";
    const length = t.length - 3;
    const drop = Math.floor((length + 2) / 3) - keep;
    const suffixed = drop > 0 && drop < units.length;
    return grouped(BigInt(t.slice(0, length - (suffixed ? 3 * drop : 0)))) + (suffixed ? units[drop] : "");
}

let wrong = 0;
texts.forEach((t, i) => {
    if (onePoint(amounts[i]) !== exactOnePoint(t)) ++wrong, console.error(`short form of ${t}: ${onePoint(amounts[i])} != ${exactOnePoint(t)}`);
    if (space(amounts[i], 5) !== exactSpace(t, 5)) ++wrong, console.error(`grouped form of ${t}: ${space(amounts[i], 5)} != ${exactSpace(t, 5)}`);
});
if (wrong) process.exit(1);

let sink = 0;
function timed(format) {
    for (let round = 0; round < 2; ++round) {  // the first round warms the compiler up
        const start = process.cpuUsage();
        for (let i = 0, j = 0; i < calls; ++i) {
            sink += format(amounts[j]).length;
            j = j + 1 === amounts.length ? 0 : j + 1;
        }
        const used = process.cpuUsage(start);
        if (round === 1) return ((used.user + used.system) * 1000) / calls;  // ns per call
    }
}
const shortNs = timed(onePoint);
const spaceNs = timed((d) => space(d, 5));
console.log(JSON.stringify({ onePoint: shortNs, space: spaceNs, sink }));
