<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>azturn::planner::AnswersPane</name>
    <message>
        <source>Turn to the target direction</source>
        <translation>扭向目标方向</translation>
    </message>
    <message>
        <source>90° toolface turn</source>
        <translation>90°工具面扭方位</translation>
    </message>
    <message>
        <source>Hold-inclination turn</source>
        <translation>稳斜扭方位</translation>
    </message>
    <message>
        <source>Full-power turn</source>
        <translation>全力扭方位</translation>
    </message>
    <message>
        <source>Steer (one arc)</source>
        <translation>单圆弧导向</translation>
    </message>
    <message>
        <source>Y</source>
        <translation>Y</translation>
    </message>
    <message>
        <source>W</source>
        <translation>W</translation>
    </message>
    <message>
        <source>TF</source>
        <translation>工具面</translation>
    </message>
    <message>
        <source>TF side</source>
        <translation>工具面方向</translation>
    </message>
    <message>
        <source>TF2</source>
        <translation>末端工具面</translation>
    </message>
    <message>
        <source>A2</source>
        <translation>A2</translation>
    </message>
    <message>
        <source>MTF</source>
        <translation>磁工具面</translation>
    </message>
    <message>
        <source>L</source>
        <translation>L</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>状态</translation>
    </message>
    <message>
        <source>Notes on the answers</source>
        <translation>答案说明</translation>
    </message>
    <message>
        <source>The same answers from azturn-cli</source>
        <translation>azturn-cli 给出相同答案的命令</translation>
    </message>
    <message>
        <source>The answers wait for line %1: %2</source>
        <translation>答案等待第 %1 行更正：%2</translation>
    </message>
    <message>
        <source>From the bit: Inc %1, Azi %2</source>
        <translation>从钻头起：井斜 %1，方位 %2</translation>
    </message>
    <message>
        <source>From the last station: Inc %1, Azi %2</source>
        <translation>从最后测点起：井斜 %1，方位 %2</translation>
    </message>
    <message>
        <source>Type a target azimuth and a build rate for the turn.</source>
        <translation>请输入目标方位和造斜率以计算扭方位。</translation>
    </message>
    <message>
        <source>azimuth %1</source>
        <translation>方位 %1</translation>
    </message>
    <message>
        <source>Type or paste a survey: the turn starts from its last station.</source>
        <translation>请输入或粘贴测斜数据：扭方位从最后测点开始。</translation>
    </message>
    <message>
        <source>At or above the MTF threshold: steer by TF</source>
        <translation>井斜不低于磁工具面阈值：按工具面导向</translation>
    </message>
    <message>
        <source>Motor yield from the survey&apos;s last slide, in the course to MD:</source>
        <translation>测斜数据中最后一次滑动的马达造斜率，所在井段止于井深：</translation>
    </message>
    <message>
        <source>Survey&apos;s last slide: motor yield</source>
        <translation>测斜数据最后一次滑动：马达造斜率</translation>
    </message>
    <message>
        <source>Survey&apos;s last slide: course to MD</source>
        <translation>测斜数据最后一次滑动：井段止于井深</translation>
    </message>
</context>
<context>
    <name>azturn::planner::DrillerPane</name>
    <message>
        <source>Target point</source>
        <translation>靶点</translation>
    </message>
    <message>
        <source>kind</source>
        <translation>类型</translation>
    </message>
    <message>
        <source>L</source>
        <translation>L</translation>
    </message>
    <message>
        <source>TF</source>
        <translation>工具面</translation>
    </message>
    <message>
        <source>TF2</source>
        <translation>末端工具面</translation>
    </message>
    <message>
        <source>Y</source>
        <translation>Y</translation>
    </message>
    <message>
        <source>Inc</source>
        <translation>井斜</translation>
    </message>
    <message>
        <source>Azi</source>
        <translation>方位</translation>
    </message>
    <message>
        <source>N</source>
        <translation>北</translation>
    </message>
    <message>
        <source>E</source>
        <translation>东</translation>
    </message>
    <message>
        <source>V</source>
        <translation>垂向</translation>
    </message>
    <message>
        <source>Leg %1</source>
        <translation>第 %1 段</translation>
    </message>
    <message>
        <source>Target point, leg %1: %2</source>
        <translation>靶点第 %1 段：%2</translation>
    </message>
    <message>
        <source>End N</source>
        <translation>终点北坐标</translation>
    </message>
    <message>
        <source>End E</source>
        <translation>终点东坐标</translation>
    </message>
    <message>
        <source>End V</source>
        <translation>终点垂向</translation>
    </message>
    <message>
        <source>K</source>
        <translation>K</translation>
    </message>
    <message>
        <source>Slide</source>
        <translation>滑动</translation>
    </message>
    <message>
        <source>Least K</source>
        <translation>最小 K</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>状态</translation>
    </message>
    <message>
        <source>Target point: %1</source>
        <translation>靶点：%1</translation>
    </message>
    <message>
        <source>The same legs from azturn-cli</source>
        <translation>azturn-cli 给出相同井段的命令</translation>
    </message>
    <message>
        <source>Motor yield and slide sheet</source>
        <translation>马达造斜率与滑动表</translation>
    </message>
    <message>
        <source>TFeff</source>
        <translation>有效工具面</translation>
    </message>
    <message>
        <source>DLS</source>
        <translation>狗腿严重度</translation>
    </message>
    <message>
        <source>Yield</source>
        <translation>造斜率</translation>
    </message>
    <message>
        <source>Motor yield from the last slide: %1</source>
        <translation>最后一次滑动的马达造斜率：%1</translation>
    </message>
    <message>
        <source>The same yield from azturn-cli</source>
        <translation>azturn-cli 给出相同造斜率的命令</translation>
    </message>
    <message>
        <source>Slide sheet heading</source>
        <translation>滑动表标题</translation>
    </message>
    <message>
        <source>Slide sheet</source>
        <translation>滑动表</translation>
    </message>
    <message>
        <source>Stand</source>
        <translation>立柱</translation>
    </message>
    <message>
        <source>MD from</source>
        <translation>起始井深</translation>
    </message>
    <message>
        <source>MD to</source>
        <translation>终止井深</translation>
    </message>
    <message>
        <source>Slide from</source>
        <translation>滑动起点</translation>
    </message>
    <message>
        <source>Slide to</source>
        <translation>滑动终点</translation>
    </message>
    <message>
        <source>TF hold</source>
        <translation>保持工具面</translation>
    </message>
    <message>
        <source>Rotate</source>
        <translation>复合钻进</translation>
    </message>
    <message>
        <source>Slide total</source>
        <translation>滑动总长</translation>
    </message>
    <message>
        <source>Slide percent</source>
        <translation>滑动百分比</translation>
    </message>
    <message>
        <source>MD reached</source>
        <translation>到达井深</translation>
    </message>
    <message>
        <source>Slide sheet: %1</source>
        <translation>滑动表：%1</translation>
    </message>
    <message>
        <source>The same sheet from azturn-cli</source>
        <translation>azturn-cli 给出相同滑动表的命令</translation>
    </message>
    <message>
        <source>Print the sheet to PDF…</source>
        <translation>将滑动表打印为 PDF…</translation>
    </message>
    <message>
        <source>Notes on the driller&apos;s answers</source>
        <translation>定向答案说明</translation>
    </message>
    <message>
        <source>The target point needs a build rate K.</source>
        <translation>靶点需要造斜率 K。</translation>
    </message>
    <message>
        <source>Arriving at the target point needs the target inclination and azimuth.</source>
        <translation>按目标方向中靶需要目标井斜和目标方位。</translation>
    </message>
    <message>
        <source>The motor yield from the last slide needs two stations.</source>
        <translation>由最后一次滑动求马达造斜率需要两个测点。</translation>
    </message>
    <message>
        <source>The motor yield from the last slide needs the length slid.</source>
        <translation>由最后一次滑动求马达造斜率需要滑动长度。</translation>
    </message>
    <message>
        <source>The slide sheet needs a stand length.</source>
        <translation>滑动表需要立柱长度。</translation>
    </message>
    <message>
        <source>The slide sheet needs a motor yield.</source>
        <translation>滑动表需要马达造斜率。</translation>
    </message>
    <message>
        <source>The slide sheet needs the target inclination and azimuth.</source>
        <translation>滑动表需要目标井斜和目标方位。</translation>
    </message>
    <message>
        <source>Motor yield: %1</source>
        <translation>马达造斜率：%1</translation>
    </message>
    <message>
        <source>There is no slide sheet to print.</source>
        <translation>没有可打印的滑动表。</translation>
    </message>
    <message>
        <source>Cannot save %1</source>
        <translation>无法保存 %1</translation>
    </message>
    <message>
        <source>Print the slide sheet</source>
        <translation>打印滑动表</translation>
    </message>
    <message>
        <source>PDF (*.pdf)</source>
        <translation>PDF 文件 (*.pdf)</translation>
    </message>
    <message>
        <source>azturn planner</source>
        <translation>azturn 轨迹设计</translation>
    </message>
    <message>
        <source>TF error</source>
        <translation>工具面误差</translation>
    </message>
</context>
<context>
    <name>azturn::planner::PictureView</name>
    <message>
        <source>Plan view and vertical section</source>
        <translation>水平投影图与垂直剖面图</translation>
    </message>
    <message>
        <source>The picture cannot be drawn: %1</source>
        <translation>无法绘图：%1</translation>
    </message>
    <message>
        <source>East (%1)</source>
        <translation>东 (%1)</translation>
    </message>
    <message>
        <source>North (%1)</source>
        <translation>北 (%1)</translation>
    </message>
    <message>
        <source>Vertical section along %1° (%2)</source>
        <translation>沿 %1° 的垂直剖面 (%2)</translation>
    </message>
    <message>
        <source>TVD (%1)</source>
        <translation>垂深 (%1)</translation>
    </message>
    <message>
        <source>Survey stations</source>
        <translation>测点</translation>
    </message>
    <message>
        <source>Projected bit</source>
        <translation>预测钻头位置</translation>
    </message>
    <message>
        <source>Target point</source>
        <extracomment>The picture&apos;s legend: the target point typed (TVD, N, E).</extracomment>
        <translation>靶点</translation>
    </message>
    <message>
        <source>ninety: TF %1, L %2</source>
        <extracomment>The picture&apos;s legend: the 90° toolface turn&apos;s arc, its toolface (with its side) and its length.</extracomment>
        <translation>90°工具面扭方位：TF %1，L %2</translation>
    </message>
    <message>
        <source>hold: TF %1, L %2</source>
        <extracomment>The picture&apos;s legend: the hold-inclination turn&apos;s arc, its toolface and its length.</extracomment>
        <translation>稳斜扭方位：TF %1，L %2</translation>
    </message>
    <message>
        <source>full: TF %1, L %2</source>
        <extracomment>The picture&apos;s legend: the full-power turn&apos;s arc, its toolface and its length.</extracomment>
        <translation>全力扭方位：TF %1，L %2</translation>
    </message>
    <message>
        <source>steer: TF %1, L %2</source>
        <extracomment>The picture&apos;s legend: steer&apos;s one arc, its toolface and its length.</extracomment>
        <translation>单圆弧导向：TF %1，L %2</translation>
    </message>
    <message>
        <source>Target azimuth %1°</source>
        <extracomment>The picture&apos;s legend: the arrow toward the target azimuth typed.</extracomment>
        <translation>目标方位 %1°</translation>
    </message>
    <message>
        <source>Target Inc %1°, Azi %2°</source>
        <extracomment>The picture&apos;s legend: the arrow toward the target inclination and azimuth typed.</extracomment>
        <translation>目标井斜 %1°，方位 %2°</translation>
    </message>
    <message>
        <source>To the target point: curve and hold, K %1</source>
        <extracomment>The picture&apos;s legend: the legs to the target point, curve then hold, at the build rate K.</extracomment>
        <translation>至靶点：增斜后稳斜，K %1</translation>
    </message>
    <message>
        <source>To the target point: one arc, K %1</source>
        <extracomment>The picture&apos;s legend: the single arc to the target point at the rate K it needs.</extracomment>
        <translation>至靶点：单圆弧，K %1</translation>
    </message>
    <message>
        <source>To the target point: curve, hold, curve, K %1</source>
        <extracomment>The picture&apos;s legend: the legs to the target point, curve, hold and curve, at the build rate K.</extracomment>
        <translation>至靶点：增斜—稳斜—增斜，K %1</translation>
    </message>
    <message>
        <source>Plan</source>
        <extracomment>The picture&apos;s legend: the planned well path.</extracomment>
        <translation>设计轨道</translation>
    </message>
    <message>
        <source>Back to the plan: %1 along, MD %2</source>
        <extracomment>The picture&apos;s legend: the way from the bit back to the plan, joining it %1 further along, at MD %2.</extracomment>
        <translation>回归设计轨道：沿轨道 %1，井深 %2</translation>
    </message>
    <message>
        <source>ninety</source>
        <extracomment>The picture&apos;s notes: the 90° toolface turn, in &quot;Not drawn: %1 (%2)&quot;.</extracomment>
        <translation>90°工具面扭方位</translation>
    </message>
    <message>
        <source>hold</source>
        <extracomment>The picture&apos;s notes: the hold-inclination turn, in &quot;Not drawn: %1 (%2)&quot;.</extracomment>
        <translation>稳斜扭方位</translation>
    </message>
    <message>
        <source>full</source>
        <extracomment>The picture&apos;s notes: the full-power turn, in &quot;Not drawn: %1 (%2)&quot;.</extracomment>
        <translation>全力扭方位</translation>
    </message>
    <message>
        <source>steer</source>
        <extracomment>The picture&apos;s notes: steer&apos;s one arc, in &quot;Not drawn: %1 (%2)&quot;.</extracomment>
        <translation>单圆弧导向</translation>
    </message>
    <message>
        <source>zero build rate</source>
        <extracomment>The picture&apos;s notes: why a turn is not drawn.</extracomment>
        <translation>造斜率为零</translation>
    </message>
    <message>
        <source>unreachable</source>
        <extracomment>The picture&apos;s notes: why a turn is not drawn.</extracomment>
        <translation>无法到达</translation>
    </message>
    <message>
        <source>no length</source>
        <extracomment>The picture&apos;s notes: why a turn is not drawn (the command gave no length).</extracomment>
        <translation>没有长度</translation>
    </message>
    <message>
        <source>the same direction</source>
        <extracomment>The picture&apos;s notes: why steer is not drawn (the target is the direction already drilled).</extracomment>
        <translation>方向相同</translation>
    </message>
    <message>
        <source>opposite directions: every plane works</source>
        <extracomment>The picture&apos;s notes: why steer is not drawn (the target is straight behind).</extracomment>
        <translation>方向相反：任何平面都可以</translation>
    </message>
    <message>
        <source>Not drawn: %1 (%2)</source>
        <extracomment>The picture&apos;s notes: a turn (%1) left out of the picture, and why (%2).</extracomment>
        <translation>未画出：%1（%2）</translation>
    </message>
    <message>
        <source>Not drawn: the way back (unreachable at this build rate)</source>
        <extracomment>The picture&apos;s notes: the way back to the plan is not drawn.</extracomment>
        <translation>未画出：回归路径（此造斜率下无法到达）</translation>
    </message>
    <message>
        <source>Not drawn: the legs to the target point (%1)</source>
        <extracomment>The picture&apos;s notes: the legs to the target point are not drawn, and the command&apos;s message why.</extracomment>
        <translation>未画出：至靶点的井段（%1）</translation>
    </message>
    <message>
        <source>Not drawn: the stations from line %1 on (that line is not read)</source>
        <extracomment>The picture&apos;s notes: the stations from a table line (%1) on are not drawn, as that line is not read.</extracomment>
        <translation>未画出：第 %1 行起的测点（该行未能读取）</translation>
    </message>
    <message>
        <source>Plan at MD %1</source>
        <extracomment>The picture&apos;s legend: the point of the plan the way back joins, at MD %1.</extracomment>
        <translation>设计轨道井深 %1 处</translation>
    </message>
</context>
<context>
    <name>azturn::planner::PlanPane</name>
    <message>
        <source>Plan: deviation and the way back</source>
        <translation>设计轨道：偏差与回归路径</translation>
    </message>
    <message>
        <source>PlanMD</source>
        <translation>设计井深 PlanMD</translation>
    </message>
    <message>
        <source>ToPlan</source>
        <translation>距设计轨道 ToPlan</translation>
    </message>
    <message>
        <source>HighLow (+ high, - low)</source>
        <translation>高低 HighLow（+ 高，- 低）</translation>
    </message>
    <message>
        <source>LeftRight (+ right, - left)</source>
        <translation>左右 LeftRight（+ 右，- 左）</translation>
    </message>
    <message>
        <source>AheadBehind (+ ahead, - behind)</source>
        <translation>超前滞后 AheadBehind（+ 超前，- 滞后）</translation>
    </message>
    <message>
        <source>Deviation from the plan: %1</source>
        <translation>与设计轨道的偏差：%1</translation>
    </message>
    <message>
        <source>The way back to the plan</source>
        <translation>回归设计轨道的路径</translation>
    </message>
    <message>
        <source>The way back&apos;s legs</source>
        <translation>回归路径的各段</translation>
    </message>
    <message>
        <source>Leg</source>
        <translation>段</translation>
    </message>
    <message>
        <source>kind</source>
        <translation>类型</translation>
    </message>
    <message>
        <source>L</source>
        <translation>L</translation>
    </message>
    <message>
        <source>TF</source>
        <translation>工具面</translation>
    </message>
    <message>
        <source>TF2</source>
        <translation>末端工具面</translation>
    </message>
    <message>
        <source>Y</source>
        <translation>Y</translation>
    </message>
    <message>
        <source>Inc</source>
        <translation>井斜</translation>
    </message>
    <message>
        <source>Azi</source>
        <translation>方位</translation>
    </message>
    <message>
        <source>MD</source>
        <translation>井深</translation>
    </message>
    <message>
        <source>TVD</source>
        <translation>垂深</translation>
    </message>
    <message>
        <source>N</source>
        <translation>北</translation>
    </message>
    <message>
        <source>E</source>
        <translation>东</translation>
    </message>
    <message>
        <source>K</source>
        <translation>K</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>状态</translation>
    </message>
    <message>
        <source>Least distance</source>
        <translation>最小距离</translation>
    </message>
    <message>
        <source>The way back: %1</source>
        <translation>回归路径：%1</translation>
    </message>
    <message>
        <source>The way back&apos;s slide sheet heading</source>
        <translation>回归路径滑动表标题</translation>
    </message>
    <message>
        <source>The way back&apos;s slide sheet</source>
        <translation>回归路径滑动表</translation>
    </message>
    <message>
        <source>Stand</source>
        <translation>立柱</translation>
    </message>
    <message>
        <source>MD from</source>
        <translation>起始井深</translation>
    </message>
    <message>
        <source>MD to</source>
        <translation>终止井深</translation>
    </message>
    <message>
        <source>Slide from</source>
        <translation>滑动起点</translation>
    </message>
    <message>
        <source>Slide to</source>
        <translation>滑动终点</translation>
    </message>
    <message>
        <source>Slide</source>
        <translation>滑动</translation>
    </message>
    <message>
        <source>TF hold</source>
        <translation>保持工具面</translation>
    </message>
    <message>
        <source>Rotate</source>
        <translation>复合钻进</translation>
    </message>
    <message>
        <source>Slide total</source>
        <translation>滑动总长</translation>
    </message>
    <message>
        <source>Slide percent</source>
        <translation>滑动百分比</translation>
    </message>
    <message>
        <source>MD reached</source>
        <translation>到达井深</translation>
    </message>
    <message>
        <source>The way back&apos;s slide sheet: %1</source>
        <translation>回归路径滑动表：%1</translation>
    </message>
    <message>
        <source>The same from azturn-cli survey</source>
        <translation>azturn-cli survey 给出的相同结果</translation>
    </message>
    <message>
        <source>Notes on the plan</source>
        <translation>设计轨道说明</translation>
    </message>
    <message>
        <source>azturn-cli survey (the table as CSV) %1</source>
        <translation>azturn-cli survey（表格导出为 CSV）%1</translation>
    </message>
</context>
<context>
    <name>azturn::planner::PlannerWindow</name>
    <message>
        <source>&amp;File</source>
        <translation>文件(&amp;F)</translation>
    </message>
    <message>
        <source>&amp;New job</source>
        <translation>新建作业(&amp;N)</translation>
    </message>
    <message>
        <source>&amp;Open…</source>
        <translation>打开(&amp;O)…</translation>
    </message>
    <message>
        <source>Open &amp;recent</source>
        <translation>最近打开(&amp;R)</translation>
    </message>
    <message>
        <source>&amp;Save</source>
        <translation>保存(&amp;S)</translation>
    </message>
    <message>
        <source>Save &amp;as…</source>
        <translation>另存为(&amp;A)…</translation>
    </message>
    <message>
        <source>&amp;Export</source>
        <translation>导出(&amp;E)</translation>
    </message>
    <message>
        <source>Table as CSV…</source>
        <translation>表格导出为 CSV…</translation>
    </message>
    <message>
        <source>Picture as SVG…</source>
        <translation>图形导出为 SVG…</translation>
    </message>
    <message>
        <source>Picture as PNG…</source>
        <translation>图形导出为 PNG…</translation>
    </message>
    <message>
        <source>Picture as PDF…</source>
        <translation>图形导出为 PDF…</translation>
    </message>
    <message>
        <source>&amp;Quit</source>
        <translation>退出(&amp;Q)</translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation>编辑(&amp;E)</translation>
    </message>
    <message>
        <source>&amp;Undo</source>
        <translation>撤销(&amp;U)</translation>
    </message>
    <message>
        <source>&amp;Redo</source>
        <translation>重做(&amp;R)</translation>
    </message>
    <message>
        <source>&amp;Copy</source>
        <translation>复制(&amp;C)</translation>
    </message>
    <message>
        <source>&amp;Paste</source>
        <translation>粘贴(&amp;P)</translation>
    </message>
    <message>
        <source>&amp;Insert row</source>
        <translation>插入行(&amp;I)</translation>
    </message>
    <message>
        <source>&amp;Delete rows</source>
        <translation>删除行(&amp;D)</translation>
    </message>
    <message>
        <source>&amp;Language</source>
        <translation>语言(&amp;L)</translation>
    </message>
    <message>
        <source>Survey table</source>
        <translation>测斜数据表</translation>
    </message>
    <message>
        <source>Untitled job</source>
        <translation>未命名作业</translation>
    </message>
    <message>
        <source>%1[*] - azturn planner</source>
        <translation>%1[*] - azturn 轨迹设计</translation>
    </message>
    <message>
        <source>Line %1
MD %2  Inc %3  Azi %4
TVD %5  N %6  E %7  VS %8</source>
        <translation>第 %1 行
井深 %2  井斜 %3  方位 %4
垂深 %5  北 %6  东 %7  视平移 %8</translation>
    </message>
    <message>
        <source>azturn planner</source>
        <translation>azturn 轨迹设计</translation>
    </message>
    <message>
        <source>Cannot open %1: %2</source>
        <translation>无法打开 %1：%2</translation>
    </message>
    <message>
        <source>Cannot save %1: %2</source>
        <translation>无法保存 %1：%2</translation>
    </message>
    <message>
        <source>Save the job</source>
        <translation>保存作业</translation>
    </message>
    <message>
        <source>Planner jobs (*.azjob);;All files (*)</source>
        <translation>作业文件 (*.azjob);;所有文件 (*)</translation>
    </message>
    <message>
        <source>Open a job or a survey</source>
        <translation>打开作业或测斜数据</translation>
    </message>
    <message>
        <source>Jobs and surveys (*.azjob *.csv *.txt);;All files (*)</source>
        <translation>作业与测斜数据 (*.azjob *.csv *.txt);;所有文件 (*)</translation>
    </message>
    <message>
        <source>The job has changes that are not saved.</source>
        <translation>作业有未保存的修改。</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>保存</translation>
    </message>
    <message>
        <source>Discard</source>
        <translation>放弃</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Insert row</source>
        <translation>插入行</translation>
    </message>
    <message>
        <source>Delete rows</source>
        <translation>删除行</translation>
    </message>
    <message>
        <source>Export the table</source>
        <translation>导出表格</translation>
    </message>
    <message>
        <source>CSV (*.csv)</source>
        <translation>CSV 文件 (*.csv)</translation>
    </message>
    <message>
        <source>Export the picture</source>
        <translation>导出图形</translation>
    </message>
    <message>
        <source>The picture cannot be drawn: %1</source>
        <translation>无法绘图：%1</translation>
    </message>
    <message>
        <source>Cannot save %1</source>
        <translation>无法保存 %1</translation>
    </message>
    <message>
        <source>Survey</source>
        <translation>测斜</translation>
    </message>
    <message>
        <source>The survey&apos;s azimuths are from true north: the north reference is now true north.</source>
        <translation>测斜数据的方位以真北为基准：方位基准已改为真北。</translation>
    </message>
    <message>
        <source>The survey&apos;s azimuths are from grid north: the north reference is now grid north.</source>
        <translation>测斜数据的方位以网格北为基准：方位基准已改为网格北。</translation>
    </message>
    <message>
        <source>The survey&apos;s azimuths are from magnetic north: the north reference is now magnetic north.</source>
        <translation>测斜数据的方位以磁北为基准：方位基准已改为磁北。</translation>
    </message>
    <message>
        <source>Paste</source>
        <translation>粘贴</translation>
    </message>
    <message>
        <source>&amp;View</source>
        <translation>视图(&amp;V)</translation>
    </message>
    <message>
        <source>&amp;Slide and TFset columns</source>
        <translation>滑动长度与设定工具面列(&amp;S)</translation>
    </message>
    <message>
        <source>The length slid in each course and the toolface set for it, with the course&apos;s yield, TFeff and TFerror</source>
        <translation>每个井段的滑动长度及其设定工具面，并给出该井段的造斜率、有效工具面与工具面误差</translation>
    </message>
</context>
<context>
    <name>azturn::planner::SettingsPane</name>
    <message>
        <source>metres (m)</source>
        <translation>米 (m)</translation>
    </message>
    <message>
        <source>feet (ft)</source>
        <translation>英尺 (ft)</translation>
    </message>
    <message>
        <source>no bit: turn from the last station</source>
        <translation>无钻头：从最后测点扭方位</translation>
    </message>
    <message>
        <source>continue the last arc</source>
        <translation>延续最后一段圆弧</translation>
    </message>
    <message>
        <source>straight</source>
        <translation>直线</translation>
    </message>
    <message>
        <source>the last build and turn rates</source>
        <translation>保持最后的增斜率和扭方位率</translation>
    </message>
    <message>
        <source>a slide, then straight</source>
        <translation>先滑动钻进，再直线</translation>
    </message>
    <message>
        <source>Build-rate basis (empty: 30 m or 100 ft)</source>
        <translation>造斜率基准长度（空：30 m 或 100 ft）</translation>
    </message>
    <message>
        <source>Tie-on TVD</source>
        <translation>连接点垂深</translation>
    </message>
    <message>
        <source>Tie-on N</source>
        <translation>连接点北坐标</translation>
    </message>
    <message>
        <source>Tie-on E</source>
        <translation>连接点东坐标</translation>
    </message>
    <message>
        <source>VS azimuth (empty: target, else closure)</source>
        <translation>视平移方位（空：目标方位，否则闭合方位）</translation>
    </message>
    <message>
        <source>Distance to the bit</source>
        <translation>测点到钻头距离</translation>
    </message>
    <message>
        <source>Slide length</source>
        <translation>滑动长度</translation>
    </message>
    <message>
        <source>Slide toolface</source>
        <translation>滑动工具面</translation>
    </message>
    <message>
        <source>Slide DLS</source>
        <translation>滑动狗腿严重度</translation>
    </message>
    <message>
        <source>Target inclination A2 (for steer)</source>
        <translation>目标井斜 A2（用于导向）</translation>
    </message>
    <message>
        <source>Target azimuth Q2</source>
        <translation>目标方位 Q2</translation>
    </message>
    <message>
        <source>Build rate K</source>
        <translation>造斜率 K</translation>
    </message>
    <message>
        <source>Length unit</source>
        <translation>长度单位</translation>
    </message>
    <message>
        <source>Bit projection</source>
        <translation>钻头预测方式</translation>
    </message>
    <message>
        <source>true north</source>
        <translation>真北</translation>
    </message>
    <message>
        <source>grid north</source>
        <translation>网格北</translation>
    </message>
    <message>
        <source>magnetic north</source>
        <translation>磁北</translation>
    </message>
    <message>
        <source>curve, then hold</source>
        <translation>增斜后稳斜</translation>
    </message>
    <message>
        <source>one arc through the point</source>
        <translation>单圆弧过靶点</translation>
    </message>
    <message>
        <source>curve, hold, curve to the target direction</source>
        <translation>增斜—稳斜—增斜至目标方向</translation>
    </message>
    <message>
        <source>typed</source>
        <translation>输入值</translation>
    </message>
    <message>
        <source>from the last slide</source>
        <translation>取自最后一次滑动</translation>
    </message>
    <message>
        <source>Azimuths from</source>
        <translation>方位基准</translation>
    </message>
    <message>
        <source>Way to the target point</source>
        <translation>中靶方式</translation>
    </message>
    <message>
        <source>Motor yield</source>
        <translation>马达造斜率</translation>
    </message>
    <message>
        <source>Declination (east +; grid: minus convergence)</source>
        <translation>磁偏角（东为正；网格北时减去收敛角）</translation>
    </message>
    <message>
        <source>Show MTF below inclination (empty: 5)</source>
        <translation>井斜低于此值时显示磁工具面（空：5）</translation>
    </message>
    <message>
        <source>Target point TVD</source>
        <translation>靶点垂深</translation>
    </message>
    <message>
        <source>Target point N</source>
        <translation>靶点北坐标</translation>
    </message>
    <message>
        <source>Target point E</source>
        <translation>靶点东坐标</translation>
    </message>
    <message>
        <source>Stand length</source>
        <translation>立柱长度</translation>
    </message>
    <message>
        <source>Left to the next connection (empty: a stand)</source>
        <translation>距下次接立柱的长度（空：一个立柱）</translation>
    </message>
    <message>
        <source>Rotating build rate (empty: 0)</source>
        <translation>复合钻进增斜率（空：0）</translation>
    </message>
    <message>
        <source>Rotating turn rate (empty: 0)</source>
        <translation>复合钻进扭方位率（空：0）</translation>
    </message>
    <message>
        <source>Motor yield, typed (degrees per basis)</source>
        <translation>马达造斜率输入值（度/基准长度）</translation>
    </message>
    <message>
        <source>Length slid in the last course</source>
        <translation>最后一段的滑动长度</translation>
    </message>
    <message>
        <source>Plan file (as azturn-cli survey --plan reads it)</source>
        <translation>设计轨道文件（与 azturn-cli survey --plan 读取方式相同）</translation>
    </message>
    <message>
        <source>Plan tie-on TVD,N,E (empty: its file&apos;s, else 0,0,0)</source>
        <translation>设计轨道连接点 TVD,N,E（空：取文件中的值，否则 0,0,0）</translation>
    </message>
    <message>
        <source>Rejoin the plan this far along (at K)</source>
        <translation>沿设计轨道向前回归的距离（按 K）</translation>
    </message>
    <message>
        <source>Choose the plan file…</source>
        <translation>选择设计轨道文件…</translation>
    </message>
    <message>
        <source>Choose the plan file</source>
        <translation>选择设计轨道文件</translation>
    </message>
    <message>
        <source>Surveys (*.csv *.txt *.xls *.xlsx);;All files (*)</source>
        <translation>测斜数据 (*.csv *.txt *.xls *.xlsx);;所有文件 (*)</translation>
    </message>
    <message>
        <source>slide first in each stand</source>
        <translation>每柱先滑动</translation>
    </message>
    <message>
        <source>slide last in each stand</source>
        <translation>每柱后滑动</translation>
    </message>
    <message>
        <source>Slide in each stand</source>
        <translation>每柱内的滑动位置</translation>
    </message>
    <message>
        <source>Toolface set for that slide (TFset; empty: none)</source>
        <translation>该次滑动的设定工具面（TFset；空：无）</translation>
    </message>
</context>
<context>
    <name>azturn::planner::SurveyTableModel</name>
    <message>
        <source>Edit cell</source>
        <translation>编辑单元格</translation>
    </message>
    <message>
        <source>Delete rows</source>
        <translation>删除行</translation>
    </message>
    <message>
        <source>Paste</source>
        <translation>粘贴</translation>
    </message>
    <message>
        <source>Change settings</source>
        <translation>修改设置</translation>
    </message>
    <message>
        <source>azimuth %1</source>
        <translation>方位 %1</translation>
    </message>
    <message>
        <source>blank, skipped</source>
        <translation>空行，已跳过</translation>
    </message>
    <message>
        <source>waiting for line %1</source>
        <translation>等待第 %1 行</translation>
    </message>
    <message>
        <source>tie-on</source>
        <translation>连接点</translation>
    </message>
    <message>
        <source>survey</source>
        <translation>测点</translation>
    </message>
    <message>
        <source>MD</source>
        <translation>井深</translation>
    </message>
    <message>
        <source>Inc</source>
        <translation>井斜</translation>
    </message>
    <message>
        <source>Azi</source>
        <translation>方位</translation>
    </message>
    <message>
        <source>TVD</source>
        <translation>垂深</translation>
    </message>
    <message>
        <source>N</source>
        <translation>北</translation>
    </message>
    <message>
        <source>E</source>
        <translation>东</translation>
    </message>
    <message>
        <source>VS</source>
        <translation>视平移</translation>
    </message>
    <message>
        <source>Dogleg</source>
        <translation>狗腿角</translation>
    </message>
    <message>
        <source>DLS</source>
        <translation>狗腿严重度</translation>
    </message>
    <message>
        <source>Build</source>
        <translation>增斜率</translation>
    </message>
    <message>
        <source>Turn</source>
        <translation>扭方位率</translation>
    </message>
    <message>
        <source>TF</source>
        <translation>工具面</translation>
    </message>
    <message>
        <source>TF side</source>
        <translation>工具面方向</translation>
    </message>
    <message>
        <source>TF2</source>
        <translation>末端工具面</translation>
    </message>
    <message>
        <source>Station</source>
        <translation>测点</translation>
    </message>
    <message>
        <source>Show the Slide and TFset columns</source>
        <translation>显示滑动长度与设定工具面列</translation>
    </message>
    <message>
        <source>Hide the Slide and TFset columns</source>
        <translation>隐藏滑动长度与设定工具面列</translation>
    </message>
    <message>
        <source>Slide</source>
        <translation>滑动</translation>
    </message>
    <message>
        <source>TFset</source>
        <translation>设定工具面</translation>
    </message>
    <message>
        <source>Yield</source>
        <translation>造斜率</translation>
    </message>
    <message>
        <source>TFeff</source>
        <translation>有效工具面</translation>
    </message>
    <message>
        <source>TFerror</source>
        <translation>工具面误差</translation>
    </message>
</context>
</TS>
