var app = new ActiveXObject("MORVANE.MorvaneApplication");
var factory = app.UMLFactory;
var metaModel = app.MetaModel;
var dgm = app.SelectionManager.ActiveDiagram;
var owner = dgm.DiagramOwner;

try{
var count = 31;
var on = true;
var off = false;
var text = "say \"hi\"\\\r\nnow";
var choice = "b";
var chosen = metaModel.FindInstanceByGuid("{GUID OF First}");
var created = factory.CreateInterface(owner);
created.Name = "New \"One\"";
app.AddMessageItem(0, "(UMLInterface) \"New \"One\"\" 요소가 생성되었습니다.", created);
var list = new Array(4);
list[0] = metaModel.FindInstanceByGuid("{GUID OF First}");
list[1] = metaModel.FindInstanceByGuid("{GUID OF Second}");
list[2] = factory.CreatePackage(owner);
list[2].Name = "A";
app.AddMessageItem(0, "(UMLPackage) \"A\" 요소가 생성되었습니다.", list[2]);
list[3] = factory.CreatePackage(owner);
list[3].Name = "B";
app.AddMessageItem(0, "(UMLPackage) \"B\" 요소가 생성되었습니다.", list[3]);
var none = new Array(0);
// the pattern's own lines
var done = true;

}
finally{
  app = null;
}
