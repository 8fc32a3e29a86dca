// The drill and review pages of GRE drilling. The program calls BeginDrill(minutes) and
// ResetAnswer() and fills "Subject", "RecordNumber" and "RecordCount"; the page answers through
// window.external. Calls to the program are asynchronous, so a confirmation decides "last
// question" before it calls and keeps its button disabled until the next question is shown.
var g_sChoice = "";
var g_bStarted = false;
var g_bWaiting = false;
var g_nEnd = 0;
var g_nTimer = 0;
var g_nQuestionStart = Date.now();
var g_bTimeHidden = false;
var g_fnOverlay = null;
var g_Letters = ["A", "B", "C", "D", "E"];

var g_Dialogs = {
    EndOfDrilling: { title: "End Of Drilling", width: 400, height: 250,
        text: ["You have finished GRE verbal drilling. Do you want to report your score?"],
        buttons: [["Yes", true], ["No", false]] },
    MustAnswer: { title: "Must Answer", width: 400, height: 250,
        text: ["You must enter an answer before you can leave this question."],
        buttons: [["Return to Question", null]] },
    QuitTest: { title: "Quit Test", width: 450, height: 400,
        text: ["Once you quit the test, you CANNOT return to this testing session.",
               "If you quit now, no score is reported for this session and the answers you gave are not kept.",
               "You can take a new section at any time; a real test may be taken only once per calendar month."],
        buttons: [["Return to Where I Was", false], ["Quit Test", true]] },
    ExitSection: { title: "Exit Section", width: 450, height: 250,
        text: ["If you click on EXIT Section, you WILL NOT be able to return to this section of the test."],
        buttons: [["Return to Where I Was", false], ["Exit Section", true]] }
};

function El(id) { return document.getElementById(id); }
function Pad(n) { return (n < 10 ? "0" : "") + n; }
function Text(id) { var e = El(id); return e ? e.textContent : ""; }

// --- image buttons: data-name is the picture without ".gif"; disabled ones ignore clicks
function SetButton(id, enabled)
{
    var b = El(id);
    if (!b)
        return;
    if (b.tagName == "IMG") {
        b.setAttribute("data-disabled", enabled ? "0" : "1");
        b.src = b.getAttribute("data-name") + (enabled ? ".gif" : "_Disabled.gif");
    } else {
        b.disabled = !enabled;
    }
}
function IsEnabled(id)
{
    var b = El(id);
    return b && (b.tagName == "IMG" ? b.getAttribute("data-disabled") != "1" : !b.disabled);
}
function PressButton(b, pressed)
{
    if (IsEnabled(b.id))
        b.src = b.getAttribute("data-name") + (pressed ? "_Pressed.gif" : ".gif");
}

// --- in-page dialogs
function ShowOverlay(name, onClose)
{
    var d = g_Dialogs[name];
    var box = El("OverlayBox");
    box.style.width = d.width + "px";
    box.style.height = d.height + "px";
    box.style.margin = (-d.height / 2) + "px 0 0 " + (-d.width / 2) + "px";
    El("Overlay").setAttribute("data-dialog", name);
    El("OverlayTitle").textContent = d.title;
    var text = El("OverlayText");
    text.textContent = "";
    for (var i = 0; i < d.text.length; i++) {
        var p = document.createElement("p");
        p.textContent = d.text[i];
        text.appendChild(p);
    }
    var row = El("OverlayButtons");
    row.textContent = "";
    for (var j = 0; j < d.buttons.length; j++) {
        var button = document.createElement("button");
        button.id = "Overlay" + d.buttons[j][0].replace(/ /g, "");
        button.textContent = d.buttons[j][0];
        button.onclick = (function (value) { return function () { CloseOverlay(value); }; })(d.buttons[j][1]);
        row.appendChild(button);
    }
    g_fnOverlay = onClose || null;
    El("Overlay").style.display = "block";
}
function CloseOverlay(value)
{
    if (El("Overlay").style.display != "block")
        return;
    El("Overlay").style.display = "none";
    var fn = g_fnOverlay;
    g_fnOverlay = null;
    if (fn && value !== null && value !== undefined)
        fn(value);
}
// Closes an open dialog page without its answer (the time ran out under it).
function DropOverlay()
{
    g_fnOverlay = null;
    El("Overlay").style.display = "none";
}

// --- the drill page
function BeginDrill(nMinutes)
{
    g_nEnd = Date.now() + nMinutes * 60000;
    El("RemainTime").textContent = "00:" + Pad(nMinutes);
    if (g_nTimer)
        clearInterval(g_nTimer);
    g_nTimer = setInterval(OnTick, 1000);
    g_bStarted = true;
}

function OnTick()
{
    var remain = g_nEnd - Date.now();
    if (remain <= 0) {
        OnTimeOut();
        return;
    }
    var minutes = Math.floor(remain / 60000);
    var seconds = Math.floor((remain % 60000) / 1000);
    if (minutes >= 5) {
        El("RemainTime").textContent = "00:" + Pad(minutes);
        return;
    }
    El("RemainTime").textContent = "00:" + Pad(minutes) + ":" + Pad(seconds);
    SetButton("TimerButton", false);
    g_bTimeHidden = false;
    El("RemainTime").style.color = "";
    if (minutes == 4 && seconds > 57)
        FlashHeading(12);
}

function FlashHeading(count)
{
    if (count <= 0)
        return;
    var heading = El("Heading");
    heading.style.color = heading.style.color == "rgb(127, 127, 127)" ? "#ffffff" : "#7f7f7f";
    setTimeout(function () { FlashHeading(count - 1); }, 100);
}

function StopTimer()
{
    if (g_nTimer)
        clearInterval(g_nTimer);
    g_nTimer = 0;
    g_bStarted = false;
}

function AskEndOfDrilling()
{
    ShowOverlay("EndOfDrilling", function (report) { window.external.OnDrillingEnd(report); });
}

function OnTimeOut()
{
    StopTimer();
    El("RemainTime").textContent = "00:00:00";
    DropOverlay();
    // An answer on its way already stands for the question shown.
    if (!g_bWaiting)
        window.external.OnAnswerConfirm(g_sChoice, Date.now() - g_nQuestionStart);
    g_bWaiting = true;
    AskEndOfDrilling();
}

function ResetAnswer()
{
    if (document.body.getAttribute("data-review") == "1") {
        ResetReview();
        return;
    }
    g_sChoice = "";
    g_bWaiting = false;
    SetButton("AnswerConfirmButton", false);
    SetButton("NextButton", true);
    g_nQuestionStart = Date.now();
}

function MarkChoice(letter, picture)
{
    var img = El("Choice" + letter);
    if (img)
        img.src = picture;
}

function OnChoiceChanged(img)
{
    if (document.body.getAttribute("data-review") == "1" || !g_bStarted || g_bWaiting)
        return;
    var letter = img.id.charAt(6);
    if (g_sChoice)
        MarkChoice(g_sChoice, "PP2_ChoiceMark.gif");
    if (g_sChoice == letter) {
        g_sChoice = "";
    } else {
        g_sChoice = letter;
        MarkChoice(letter, "PP2_ChoiceMark_Selected.gif");
    }
    SetButton("AnswerConfirmButton", false);
    SetButton("NextButton", true);
}

function OnNext()
{
    if (!g_bStarted || g_bWaiting || !IsEnabled("NextButton"))
        return;
    if (!g_sChoice) {
        ShowOverlay("MustAnswer");
        return;
    }
    SetButton("NextButton", false);
    SetButton("AnswerConfirmButton", true);
}

function OnAnswerConfirm()
{
    if (!g_bStarted || g_bWaiting || !IsEnabled("AnswerConfirmButton"))
        return;
    var last = parseInt(Text("RecordNumber"), 10) >= parseInt(Text("RecordCount"), 10);
    g_bWaiting = true;
    SetButton("AnswerConfirmButton", false);
    window.external.OnAnswerConfirm(g_sChoice, Date.now() - g_nQuestionStart);
    if (last) {
        StopTimer();
        AskEndOfDrilling();
    }
}

function OnTimerButton()
{
    if (!IsEnabled("TimerButton"))
        return;
    g_bTimeHidden = !g_bTimeHidden;
    El("RemainTime").style.color = g_bTimeHidden ? "#7f7f7f" : "";
}

function OnTestQuit()
{
    if (!g_bStarted || !IsEnabled("TestQuitButton"))
        return;
    ShowOverlay("QuitTest", function (quit) { if (quit) window.external.OnQuitDrilling(); });
}

function OnSectionExit()
{
    if (!g_bStarted)
        return;
    if (!g_sChoice) {
        ShowOverlay("MustAnswer");
        return;
    }
    ShowOverlay("ExitSection", function (exit) {
        if (exit) {
            StopTimer();
            window.external.OnDrillingEnd(false);
        }
    });
}

// --- the review page
function QuestionAttribute(name)
{
    var q = El("Question");
    return q ? (q.getAttribute(name) || "") : "";
}

function MarkUserAnswer()
{
    for (var i = 0; i < g_Letters.length; i++)
        MarkChoice(g_Letters[i], "PP2_ChoiceMark.gif");
    var answer = QuestionAttribute("useranswer");
    if (answer)
        MarkChoice(answer, "PP2_ChoiceMark_Selected.gif");
}

function ResetReview()
{
    MarkUserAnswer();
    SetButton("PreviousButton", Text("RecordNumber") != "1");
    SetButton("NextButton", Text("RecordNumber") != Text("RecordCount"));
}

function ShowCorrectAnswer(show)
{
    if (!show) {
        MarkUserAnswer();
        return;
    }
    var answer = QuestionAttribute("answerindex");
    if (answer)
        MarkChoice(answer, "PP2_ChoiceMark_Answer.gif");
}

// --- the parts every drill and review page shares: its button bar, and the dialog pages' frame
var g_DrillBar = [
    "<img id=\"TestQuitButton\" data-name=\"PP2_TestQuit\" src=\"PP2_TestQuit.gif\" alt=\"Test Quit\" onclick=\"OnTestQuit()\">",
    "<button id=\"SectionExitButton\" onclick=\"OnSectionExit()\">Section Exit</button>",
    "<button id=\"TimerButton\" onclick=\"OnTimerButton()\">Time</button>",
    "<button id=\"HelpButton\">Help</button>",
    "<img id=\"NextButton\" data-name=\"PP2_Next\" src=\"PP2_Next.gif\" alt=\"Next\" onclick=\"OnNext()\">",
    "<img id=\"AnswerConfirmButton\" data-name=\"PP2_AnswerConfirm\" data-disabled=\"1\" src=\"PP2_AnswerConfirm_Disabled.gif\" alt=\"Answer Confirm\" onclick=\"OnAnswerConfirm()\">"
];
var g_ReviewBar = [
    "<button id=\"ExitButton\" onclick=\"window.external.OnExitDrillingReview()\">Exit</button>",
    "<button id=\"ReviewButton\" onclick=\"window.external.OnShowDrillingResult()\">Review</button>",
    "<button id=\"CorrectExplainButton\" onclick=\"window.external.OnCorrectExplanation()\">Correct Explain</button>",
    "<button id=\"AnswerCheckButton\" onmousedown=\"ShowCorrectAnswer(true)\" onmouseup=\"ShowCorrectAnswer(false)\" onmouseleave=\"ShowCorrectAnswer(false)\">Answer Check</button>",
    "<button id=\"PreviousButton\" onclick=\"window.external.OnGotoPreviousSentence()\">Previous</button>",
    "<button id=\"NextButton\" onclick=\"window.external.OnGotoNextSentence()\">Next</button>"
];

function BuildPage()
{
    var review = document.body.getAttribute("data-review") == "1";
    var bar = document.createElement("div");
    bar.className = "Bar";
    bar.innerHTML = (review ? g_ReviewBar : g_DrillBar).join("\n");
    document.body.appendChild(bar);
    var images = bar.getElementsByTagName("img");
    for (var i = 0; i < images.length; i++) {
        images[i].onmousedown = function () { PressButton(this, true); };
        images[i].onmouseup = images[i].onmouseout = function () { PressButton(this, false); };
    }
    if (review)
        return;
    var overlay = document.createElement("div");
    overlay.id = "Overlay";
    overlay.innerHTML = "<div id=\"OverlayBox\"><div id=\"OverlayTitle\"></div><div id=\"OverlayText\"></div>"
        + "<div id=\"OverlayButtons\"></div></div>";
    document.body.appendChild(overlay);
}
document.addEventListener("DOMContentLoaded", BuildPage);
